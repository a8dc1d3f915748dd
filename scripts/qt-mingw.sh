#!/usr/bin/env bash
# Builds Qt 6 (qtbase: Core, Gui, Widgets, Test) for 64-bit Windows with
# mingw-w64 from Debian's qt6-base source, into a prefix outside the checkout:
#   ${VANTREL_QT_MINGW:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel/qt6-mingw-6.4.2}
# A prefix that is there already is reused. Remove it with: rm -rf PREFIX
#   scripts/qt-mingw.sh           build the prefix if it is missing
#   scripts/qt-mingw.sh --prefix  print where the prefix is, build nothing
# The cross build runs the host's Qt 6.4.2 tools (moc, rcc, uic from
# qt6-base-dev). apt-get source needs a deb-src entry: the script uses a
# sources list of its own in a temporary folder and leaves the system's alone.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

version=6.4.2
prefix=${VANTREL_QT_MINGW:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel/qt6-mingw-$version}
if [[ "${1:-}" == --prefix ]]; then
  echo "$prefix"
  exit 0
fi
if [[ -f "$prefix/.vantrel-complete" ]]; then
  echo "Qt $version for mingw: reusing $prefix (remove it with: rm -rf '$prefix')"
  exit 0
fi

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [[ "$host_version" != "$version"* ]]; then
  echo "error: the cross build needs the host tools of Qt $version (qt6-base-dev), found '${host_version:-none}'" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-qt-mingw.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Qt $version for mingw: building in $work, installing into $prefix"

# A sources list of our own with the deb-src entry, its lists and cache in
# the temporary folder.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $suite main" >"$work/apt/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$work/apt/sources.list"
  -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  -o "Debug::NoLocking=1"
)
apt-get "${apt_options[@]}" -q update
(cd "$work" && apt-get "${apt_options[@]}" -q source "qt6-base=$host_version")
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[[ -d "$src" ]] || { echo "error: the qt6-base source did not unpack" >&2; exit 1; }

# Only what the window and its tests use (the Windows platform plugin of
# 6.4.2 does not build without OpenGL); wintab is not in Debian's source,
# so the tablet events go.
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF
cmake --build "$work/build" -j "${VANTREL_QT_JOBS:-8}"
rm -rf "$prefix"
cmake --install "$work/build"
touch "$prefix/.vantrel-complete"
echo "Qt $version for mingw is in $prefix (remove it with: rm -rf '$prefix')"
