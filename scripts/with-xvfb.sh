#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager,
# and stops both afterwards: with-xvfb.sh COMMAND [ARG...]
set -euo pipefail

display=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    display=":$n"
    break
  fi
done
[[ -n "$display" ]] || { echo "error: no free X display number" >&2; exit 1; }

# -noreset: without it the server resets when its last client leaves, and a
# client that connects during the reset (the window manager, right after the
# probe below) fails to open the display.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/tmp/xvfb-${display#:}.log 2>&1 &
xvfb_pid=$!
wm_pid=""
cleanup() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY="$display"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "error: Xvfb did not start on $display" >&2; exit 1; }

# Starts openbox and waits until it has taken over the screen; tries again
# if it did not come up.
for _ in 1 2 3; do
  openbox >/tmp/openbox-${display#:}.log 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm_pid" 2>/dev/null || true
  wm_pid=""
done
[[ -n "$wm_pid" ]] || { echo "error: openbox did not start on $display" >&2; exit 1; }

"$@"
