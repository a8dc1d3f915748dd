#!/usr/bin/env bash
# Installs the Debian packages that are missing, builds the Release preset
# and starts the main window. Without a display it builds, says so and
# exits with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run

jobs=$(nproc 2>/dev/null || echo 2)
# The window alone needs neither the test nor the benchmark libraries.
cmake --preset release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build --preset release -j "$jobs" --target vantrel

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "error: cannot start the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run scripts/run.sh from a desktop session, or start build/release/app/vantrel there." >&2
  exit 1
fi

exec build/release/app/vantrel
