#!/usr/bin/env bash
# Makes vantrel-VERSION-windows-x64.zip from the Windows build: vantrel.exe,
# vantrel-crc.exe, the Qt DLLs and plugins they load, Liberation Sans, a
# README and the licences; then unpacks it into a fresh Wine prefix and runs
# both programs there (the window must come up with its caption on an Xvfb
# display, the command line must print the check value).
#   scripts/package-windows.sh [BUILD_DIR]    (default: build/windows)
#   KEEP_ZIP=DIR scripts/package-windows.sh   also copies the zip into DIR
# Qt comes from VANTREL_QT_MINGW, or from where scripts/qt-mingw.sh puts it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build="${1:-build/windows}"
qt="${VANTREL_QT_MINGW:-$(scripts/qt-mingw.sh --prefix)}"
for needed in "$build/app/vantrel.exe" "$build/cli/vantrel-crc.exe" "$qt/bin/Qt6Core.dll"; do
  [[ -f "$needed" ]] || { echo "error: $needed is missing (scripts/test.sh --windows builds it)" >&2; exit 1; }
done
version=$(sed -n 's/.*kFullVersion = "\([^"]*\)";.*/\1/p' "$build/generated/vantrel/app_version.h")
name="vantrel-$version-windows-x64"

check_name=package-windows
source scripts/lib/checks.sh
source scripts/lib/wine.sh
trap 'stop_wine; rm -rf "$work"' EXIT

# Liberation Sans 2 (SIL Open Font License), from Debian's fonts-liberation2,
# unpacked into the cache beside Qt rather than installed on this machine.
fonts_cache="$(dirname "$qt")/fonts-liberation2"
if [[ ! -f "$fonts_cache/LiberationSans-Regular.ttf" ]]; then
  mkdir -p "$work/font-deb" "$fonts_cache"
  (cd "$work/font-deb" && apt-get download -q fonts-liberation2)
  dpkg-deb -x "$work"/font-deb/fonts-liberation2_*.deb "$work/font-deb/root"
  cp "$work"/font-deb/root/usr/share/fonts/truetype/liberation2/LiberationSans-{Regular,Bold}.ttf \
    "$work/font-deb/root/usr/share/doc/fonts-liberation2/copyright" "$fonts_cache/"
fi

echo "== $name.zip"
stage="$work/stage/$name"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/fonts" "$stage/licenses"
cp "$build/app/vantrel.exe" "$build/cli/vantrel-crc.exe" "$stage/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt"/plugins/styles/*.dll "$stage/styles/" 2>/dev/null || true
cp "$fonts_cache"/LiberationSans-*.ttf "$stage/fonts/"
cp "$fonts_cache/copyright" "$stage/licenses/Liberation-Fonts-OFL-1.1.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt-LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
for licence in LICENSE LICENSE.txt COPYING; do
  [[ -f "$root/$licence" ]] && cp "$root/$licence" "$stage/licenses/Vantrel-$licence.txt"
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
cat >"$stage/README.txt" <<TEXT
Vantrel $version for 64-bit Windows

  vantrel.exe       the window: the four CRC-16 results of a command frame
  vantrel-crc.exe   the same on the command line, and any CRC model;
                    vantrel-crc --help tells how to use it, for example:
                      vantrel-crc --model CRC-16/ARC 313233343536373839

Unpack the folder anywhere and start the programs from it; nothing is
installed. The Qt DLLs, the platforms and styles folders and the fonts
folder (Liberation Sans) must stay beside vantrel.exe.

Licences (folder licenses): Qt 6.4.2 under the GNU LGPL 3.0 (with the GPL 3.0
it refers to); its source is Debian's qt6-base 6.4.2 source package.
Liberation Sans under the SIL Open Font License 1.1.
TEXT
sed -i 's/$/\r/' "$stage/README.txt"
(cd "$work/stage" && zip -q -r -X "$work/$name.zip" "$name")
pass "zip made ($(du -k "$work/$name.zip" | cut -f1) KiB)"
unzip -l "$work/$name.zip"

echo "== Checks in a fresh Wine prefix"
start_wine
dest="$WINEPREFIX/drive_c/vantrel"
mkdir -p "$dest"
unzip -q "$work/$name.zip" -d "$dest"
dir="$dest/$name"
system32="$WINEPREFIX/drive_c/windows/system32"

# Every DLL a program or plugin imports is in the zip or is Windows' own.
missing=()
for binary in "$dir"/*.exe "$dir"/*.dll "$dir"/platforms/*.dll "$dir"/styles/*.dll; do
  [[ -f "$binary" ]] || continue
  while read -r dll; do
    lower=${dll,,}
    # API sets (api-ms-win-*, ext-ms-*) are names the loader maps, not files.
    [[ "$lower" == api-ms-win-* || "$lower" == ext-ms-* ]] && continue
    if [[ ! -f "$dir/$dll" && -z "$(find "$dir" "$system32" -maxdepth 1 -iname "$lower" -print -quit)" ]]; then
      missing+=("${binary##*/}: $dll")
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done
check "every imported DLL is in the zip or in Windows (missing: ${missing[*]:-none})" test ${#missing[@]} -eq 0

check_value=$(cd "$dir" && wine vantrel-crc.exe --model CRC-16/ARC --tsv 313233343536373839 2>&1 || true)
check "vantrel-crc.exe prints the check value BB3D ($check_value)" \
  test "$check_value" = $'313233343536373839\tBB3D\t3DBB'

# The window on a private display: up, with its caption, within a minute.
window_check() {
  (cd "$dir" && exec wine vantrel.exe) >"$work/window.log" 2>&1 &
  local pid=$!
  for _ in $(seq 60); do
    if xwininfo -root -tree | grep -q 'CRC Calculation'; then
      kill "$pid" 2>/dev/null || true
      return 0
    fi
    sleep 1
  done
  kill "$pid" 2>/dev/null || true
  cat "$work/window.log"
  return 1
}
export -f window_check
export dir work
check "vantrel.exe opens its window (caption \"   CRC Calculation \")" \
  scripts/with-xvfb.sh bash -c window_check

if [[ -n "${KEEP_ZIP:-}" ]]; then
  mkdir -p "$KEEP_ZIP"
  cp "$work/$name.zip" "$KEEP_ZIP/"
fi
summary
