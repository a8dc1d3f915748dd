#!/usr/bin/env bash
# Builds the Debian package from the Release build with `cpack -G DEB` into a
# temporary directory, lists its contents and control fields, and checks them:
# name, version and architecture, dependencies computed from the executables,
# the files it ships, and that apt would install it on this machine.
#   scripts/check-package.sh [BUILD_DIR]      (default: build/release)
#   KEEP_DEB=DIR scripts/check-package.sh     also copies the .deb into DIR
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"

source scripts/lib/release-build.sh
source scripts/lib/expected-files.sh

arch=$(dpkg --print-architecture)

check_name=check-package
source scripts/lib/checks.sh

echo "== cpack -G DEB (version $full_version)"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out-deb" >"$work/cpack.log" 2>&1; then
  fail "cpack -G DEB"
  sed 's/^/        /' "$work/cpack.log"
  summary
fi
pass "cpack -G DEB"

deb="$work/out-deb/vantrel_${full_version}_${arch}.deb"
if [[ ! -f "$deb" ]]; then
  fail "package file vantrel_${full_version}_${arch}.deb (made: $(cd "$work/out-deb" && ls ./*.deb 2>/dev/null))"
  summary
fi
pass "package file ${deb##*/}"
if [[ -n "${KEEP_DEB:-}" ]]; then
  mkdir -p "$KEEP_DEB"
  cp "$deb" "$KEEP_DEB/"
fi

echo "== dpkg-deb -I ${deb##*/}"
dpkg-deb -I "$deb"
echo "== dpkg-deb -c ${deb##*/}"
dpkg-deb -c "$deb" | tee "$work/contents"

echo "== Checks"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is vantrel" test "$(field Package)" = vantrel
check "Version is $full_version" test "$(field Version)" = "$full_version"
check "Architecture is $arch" test "$(field Architecture)" = "$arch"
check "Section is electronics" test "$(field Section)" = electronics
check "Maintainer is set" test -n "$(field Maintainer)"
check "Description has a summary line" test -n "$(field Description | head -n 1)"

# The dependencies come from dpkg-shlibdeps: the C and C++ runtimes and Qt's
# widgets library, each with a lower version bound; and the font the windows
# are laid out for.
depends=$(field Depends)
echo "  Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6; do
  check "Depends names $lib with a version" grep -qE "(^|, )${lib//+/\\+}(:[a-z0-9]+)? \\(>= " <<<"$depends"
done
check "Depends names fonts-liberation" grep -qE "(^|, )fonts-liberation(,|$| )" <<<"$depends"

# The package ships exactly the installed files, under /usr, owned by root.
expected=("${expected_files[@]/#/./usr/}")
# Paths of regular files and links, one a line, as the package lists them.
awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sort >"$work/files"
for file in "${expected[@]}"; do
  check "ships ${file#.}" grep -qx -- "$file" "$work/files"
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
unexpected=$(grep -vxF -f "$work/expected" "$work/files" || true)
check "ships no other files${unexpected:+ (has: ${unexpected//$'\n'/ })}" test -z "$unexpected"
check "every entry is under /usr" test -z "$(awk '$6 !~ /^\.\/(usr\/.*)?$/' "$work/contents")"
check "every entry is owned by root/root" test -z "$(awk '$2 != "root/root"' "$work/contents")"
for file in ./usr/bin/vantrel ./usr/bin/vantrel-crc; do
  check "${file#.} is executable" grep -qE "^-rwxr-xr-x .* $file\$" "$work/contents"
done

# The executables are stripped, and the package installs on this machine.
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/vantrel usr/bin/vantrel-crc; do
  check "/$file is stripped" bash -c "file -b '$work/root/$file' | grep -q ', stripped'"
done
check "apt-get would install it (simulated)" \
  bash -c "apt-get install -s -q '$deb' | grep -q '^Inst vantrel '"

summary
