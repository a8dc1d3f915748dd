#!/usr/bin/env bash
# Installs the Debian packages that are missing for a task.
#   scripts/deps.sh run    what building and starting the window needs
#   scripts/deps.sh test   that, plus everything the tests need
set -euo pipefail

# Building and running the window.
RUN_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-liberation libxcb1-dev nlohmann-json3-dev)
# Tests, benchmarks and the real X server for the window tests.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libboost-dev python3 python3-crccheck python3-crcmod xvfb xauth openbox x11-utils desktop-file-utils appstream dpkg-dev file clang libclang-rt-14-dev iverilog ghdl g++-mingw-w64-x86-64-posix wine wine64 googletest ninja-build zip unzip)

profile="${1:-test}"
case "$profile" in
  run) wanted=("${RUN_PACKAGES[@]}") ;;
  test) wanted=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "All needed Debian packages are installed."
  exit 0
fi

echo "Installing missing Debian packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "error: not root and no sudo; install these packages first: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
