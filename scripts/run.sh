#!/usr/bin/env bash
# Installs the Debian packages that are missing, builds the window in its
# own Release build (build/run, without tests or benchmarks, so that it
# never reconfigures the test build) and starts it. Without a display it
# builds, says so and exits with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset run
cmake --build --preset run -j "$jobs" --target vantrel

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "error: cannot start the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run scripts/run.sh from a desktop session, or start build/run/app/vantrel there." >&2
  exit 1
fi

exec build/run/app/vantrel
