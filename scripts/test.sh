#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. all tests of the Release build, window tests on Qt's offscreen platform
#      (the generated-code tests, label codegen, compile, run and simulate
#      code with GCC, Clang, python3, Icarus Verilog and GHDL);
#   2. the window tests again on a real X server (Xvfb with openbox);
#   3. the engine, command-line and random-use tests again under
#      AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. the install and packaging checks and a short run of each fuzz target;
#   5. the Windows build of the engine and vantrel-crc (mingw-w64) and its
#      tests under Wine, and its answers against the Linux build's; with Qt
#      for mingw at hand (scripts/qt-mingw.sh), the window's Windows build,
#      its window tests under Wine on Xvfb, and the zip.
#   scripts/test.sh             all of it; the window's Windows part only
#                               when Qt for mingw is built already
#   scripts/test.sh --windows   builds Qt for mingw first when it is missing
set -euo pipefail
cd "$(dirname "$0")/.."

windows_window=auto
case "${1:-}" in
  "") ;;
  --windows) windows_window=build ;;
  *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)

scripts/deps.sh test

echo "== Release build"
cmake --preset release
cmake --build --preset release -j "$jobs"

echo "== Tests (window tests on the offscreen platform)"
QT_QPA_PLATFORM=offscreen ctest --preset release -j "$jobs"

echo "== Window tests on a real X server"
scripts/with-xvfb.sh env QT_QPA_PLATFORM=xcb ctest --preset release -L ui

echo "== Engine, command-line and random-use tests under the sanitizers"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset sanitize -j "$jobs" -L 'engine|cli|random'

echo "== scripts/check-install.sh"
scripts/check-install.sh
echo "== scripts/check-package.sh"
scripts/check-package.sh
echo "== Fuzz targets, briefly"
scripts/fuzz.sh --brief

source scripts/lib/wine.sh
trap stop_wine EXIT
start_wine
started=$SECONDS
echo "== Windows build (mingw-w64): engine, vantrel-crc and their tests"
cmake --preset windows-cli
cmake --build --preset windows-cli -j "$jobs"
echo "== Their tests under Wine"
# On a loaded machine Wine now and then fails to start a program at all (it
# ends at once, with no output); a test that fails is run again, up to
# twice, and a fault of the code fails every time.
ctest --preset windows-cli -j "$jobs" --repeat until-pass:3
echo "== The Windows build's answers against the Linux build's"
VANTREL_WINDOWS_CRC="$PWD/build/windows-cli/cli/vantrel-crc.exe" \
  ctest --preset release -L windows -j "$jobs"
echo "== Windows command-line part: $((SECONDS - started)) s"

[[ "$windows_window" == build ]] && scripts/qt-mingw.sh
qt_mingw=$(scripts/qt-mingw.sh --prefix)
if [[ -f "$qt_mingw/.vantrel-complete" ]]; then
  started=$SECONDS
  echo "== Windows build of the window, against $qt_mingw"
  VANTREL_QT_MINGW="$qt_mingw" cmake --preset windows
  cmake --build --preset windows -j "$jobs"
  echo "== Window tests under Wine on Xvfb"
  # One at a time: the Wine prefix's windows live on one display.
  WINEPATH="$(winepath -w "$qt_mingw/bin")" \
    scripts/with-xvfb.sh bash -c 'source scripts/lib/wine.sh &&
      with_wine_desktop ctest --preset windows -L "ui|random"'
  echo "== scripts/package-windows.sh"
  stop_wine
  VANTREL_QT_MINGW="$qt_mingw" scripts/package-windows.sh build/windows
  echo "== Windows window part: $((SECONDS - started)) s"
else
  echo "== No Qt for mingw in $qt_mingw: the window's Windows build is skipped (scripts/test.sh --windows builds it)"
fi

echo "== All tests passed"
