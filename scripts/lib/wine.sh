# Wine for the Windows builds' tests, sourced by the scripts: a fresh prefix
# in a temporary folder, no debug output, no Mono or Gecko asked for. The
# prefix's server is stopped and the folder removed by stop_wine (the
# sourcing script calls it at its end, or from its EXIT trap).
start_wine() {
  wine_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine.XXXXXX")
  export WINEPREFIX="$wine_home/prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  wineboot --init >/dev/null 2>&1 || true
  # The prefix's desktop process came up without a display; once the server
  # has ended, the next program starts one on the display it is given.
  wineserver -w >/dev/null 2>&1 || true
}

stop_wine() {
  if [[ -n "${wine_home:-}" ]]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$wine_home"
    wine_home=""
  fi
}

# Runs a command with a window of Wine's own open on the display, and ends
# the prefix's programs afterwards: with_wine_desktop COMMAND [ARG...]
# (under scripts/with-xvfb.sh). Wine 8 here gives the first window of a
# fresh desktop no display driver ("no driver could be loaded"), so each
# test's window would fail; an open Notepad keeps the desktop's driver up.
with_wine_desktop() {
  wine notepad >/dev/null 2>&1 &
  local keeper=$!
  for _ in $(seq 60); do
    xwininfo -root -tree 2>/dev/null | grep -qi notepad && break
    sleep 0.5
  done
  local status=0
  "$@" || status=$?
  wineserver -k >/dev/null 2>&1 || true
  wait "$keeper" 2>/dev/null || true
  return "$status"
}
