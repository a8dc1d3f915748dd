#!/usr/bin/env bash
# Installs the Release build into a temporary DESTDIR, once under /usr and once
# under the unusual prefix /opt/vantrel, and checks what lands there: every
# expected file and nothing else, the desktop entry and AppStream metadata pass
# their validators, the icons have their sizes, the installed command-line tool
# reports the project version and the installed window starts.
#   scripts/check-install.sh [BUILD_DIR]      (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"

source scripts/lib/release-build.sh
source scripts/lib/expected-files.sh
build_abs=$(cd "$build" && pwd -P)

# The installed tool must print the version line of the build it came from.
version_line=$("$build/cli/vantrel-crc" --version)

check_name=check-install
source scripts/lib/checks.sh

# png_size FILE: prints "W x H" of a PNG image.
png_size() { file -b "$1" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 x \2/p'; }

# The window must keep running on the offscreen platform until it is stopped.
window_starts() {
  local status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$1" || status=$?
  [[ $status -eq 124 ]]
}

# An executable must not point into the build tree, and must find its libraries.
no_build_rpath() { ! readelf -d "$1" | grep -E 'R(UN)?PATH' | grep -qF -e "$PWD" -e "$build_abs"; }
libraries_found() { ! ldd "$1" | grep -q 'not found'; }

check_prefix() {
  local prefix="$1"
  local destdir="$work/destdir${prefix//\//_}"
  local root="$destdir$prefix"
  echo "== Install into DESTDIR with prefix $prefix"
  if ! DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    fail "cmake --install --prefix $prefix"
    sed 's/^/        /' "$work/install.log"
    return
  fi
  pass "cmake --install --prefix $prefix"

  # Nothing may land outside the prefix.
  local outside
  outside=$(cd "$destdir" && { find . -type f -o -type l | sed 's|^\.||' | grep -v "^$prefix/" || true; })
  if [[ -z "$outside" ]]; then pass "nothing installed outside $prefix"; else fail "installed outside $prefix: $outside"; fi

  local file
  for file in "${expected_files[@]}"; do
    if [[ -f "$root/$file" ]]; then pass "$file"; else fail "$file is missing"; fi
  done

  # Every installed file must be one of those expected.
  local installed unexpected=()
  while IFS= read -r installed; do
    local known=0
    for file in "${expected_files[@]}"; do
      [[ "$installed" == "$file" ]] && known=1
    done
    ((known)) || unexpected+=("$installed")
  done < <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  if ((${#unexpected[@]} == 0)); then pass "no unexpected files"; else fail "unexpected files: ${unexpected[*]}"; fi

  for file in bin/vantrel bin/vantrel-crc; do
    check "$file is executable" test -x "$root/$file"
    check "$file has no run path into the build tree" no_build_rpath "$root/$file"
    check "$file finds its shared libraries" libraries_found "$root/$file"
  done

  local desktop="$root/share/applications/vantrel.desktop"
  check "desktop-file-validate vantrel.desktop" desktop-file-validate "$desktop"
  local line
  for line in Type=Application Name=Vantrel Exec=vantrel Icon=vantrel; do
    check "vantrel.desktop has $line" grep -qx "$line" "$desktop"
  done
  check "vantrel.desktop has a Comment" grep -q '^Comment=.' "$desktop"
  check "vantrel.desktop has Categories" grep -q '^Categories=.' "$desktop"

  local metainfo="$root/share/metainfo/$app_id.metainfo.xml"
  check "appstreamcli validate --no-net $app_id.metainfo.xml" \
    appstreamcli validate --no-net "$metainfo"
  check "appstreamcli validate-tree --no-net (metainfo, desktop entry, icons)" \
    appstreamcli validate-tree --no-net "$root"
  check "metainfo release is $full_version" grep -q "<release version=\"$full_version\"" "$metainfo"
  check "metainfo launches vantrel.desktop" \
    grep -q '<launchable type="desktop-id">vantrel.desktop</launchable>' "$metainfo"

  local icon size
  for file in "${expected_files[@]}"; do
    [[ "$file" == share/icons/hicolor/*x*/apps/vantrel.png ]] || continue
    icon="$root/$file"
    size=${icon%/apps/vantrel.png}
    size=${size##*/}
    size=${size/x/ x }
    check "${icon#"$root/"} is a $size PNG" test "$(png_size "$icon")" = "$size"
  done
  icon="$root/share/icons/hicolor/scalable/apps/vantrel.svg"
  check "${icon#"$root/"} is an SVG image" grep -q '<svg' "$icon"

  local printed
  printed=$("$root/bin/vantrel-crc" --version 2>&1 | head -n 1 || true)
  if [[ "$printed" == "$version_line" ]]; then
    pass "installed vantrel-crc --version prints \"$printed\""
  else
    fail "installed vantrel-crc --version prints \"$printed\", not \"$version_line\""
  fi
  check "installed vantrel starts (offscreen)" window_starts "$root/bin/vantrel"
}

echo "Checking the install of $build (version $full_version)"
check_prefix /usr
check_prefix /opt/vantrel

summary
