#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. all tests of the Release build, window tests on Qt's offscreen platform
#      (the generated-code tests, label codegen, compile, run and simulate
#      code with GCC, Clang, python3, Icarus Verilog and GHDL);
#   2. the window tests again on a real X server (Xvfb with openbox);
#   3. the engine, command-line and random-use tests again under
#      AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. the install and packaging checks and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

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

echo "== All tests passed"
