#!/usr/bin/env bash
# The window's start-up against the bare Qt main window, on the X display
# in DISPLAY (scripts/with-xvfb.sh gives a private one):
#   window_startup.sh WINDOW_MAP_TIME BARE_WINDOW VANTREL [MORE_PROGRAMS...]
# RUNS (default 200) rounds; the ratios are to the bare window. The target
# is at most 1.05x.
set -euo pipefail
timer="$1"
shift
export QT_QPA_PLATFORM=xcb
# Qt wants a private runtime folder; a fresh one per run keeps its notice
# off the output.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/window-startup.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
"$timer" "${RUNS:-200}" "$@"
