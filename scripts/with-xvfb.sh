#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager,
# and stops both afterwards: with-xvfb.sh COMMAND [ARG...]
# Xvfb picks a free display number itself (-displayfd), so overlapping runs
# never race for one; the servers' logs go to a temporary folder that is
# removed at the end, and are shown when a server does not come up.
set -euo pipefail

logs=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
xvfb_pid=""
wm_pid=""
cleanup() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$logs"
}
trap cleanup EXIT

# Prints a server's log and stops: fail MESSAGE LOG
fail() {
  echo "error: $1" >&2
  sed 's/^/  | /' "$2" >&2 || true
  exit 1
}

# -noreset: without it the server resets when its last client leaves, and a
# client that connects during the reset (the window manager, right after the
# probe below) fails to open the display. -displayfd 3 writes the number it
# chose to the pipe, once it is ready for clients.
mkfifo "$logs/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
number=""
read -r -t 30 number <"$logs/display" || true
[[ "$number" =~ ^[0-9]+$ ]] || fail "Xvfb did not start" "$logs/xvfb.log"
export DISPLAY=":$number"
xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY" "$logs/xvfb.log"

# Starts openbox and waits until it has taken over the screen; tries again
# if it did not come up.
for _ in 1 2 3; do
  openbox >"$logs/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm_pid" 2>/dev/null || true
  wm_pid=""
done
[[ -n "$wm_pid" ]] || fail "openbox did not start on $DISPLAY" "$logs/openbox.log"

"$@"
