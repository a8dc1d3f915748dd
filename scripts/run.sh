#!/usr/bin/env bash
# Installs the Debian packages that are missing, builds the Release preset
# and starts the main window.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "error: no display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Run this from a desktop session (or under an X server such as Xvfb)." >&2
  exit 1
fi

scripts/deps.sh run

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release
cmake --build --preset release -j "$jobs" --target vantrel

exec build/release/app/vantrel
