# Sourced by the install and package checks. Reuses the Release build in
# $build, configuring and building it only when it is missing, and reads the
# project version the build generated.

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  if [[ "$build" == build/release ]]; then
    cmake --preset release
  else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
  fi
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

# A field of the generated version header, e.g. version_field kFullVersion.
version_field() {
  sed -n "s/.*$1 = \"\{0,1\}\([^\";]*\)\"\{0,1\};.*/\1/p" "$build/generated/vantrel/app_version.h"
}
full_version=$(version_field kFullVersion)
