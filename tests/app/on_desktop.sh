#!/usr/bin/env bash
# Runs a command on a screen of its own as a desktop shows windows: an X server (Xvfb) of
# 1920 x 1080 with the fonts installed on the system and the openbox window manager, which
# frames the windows with title bars and keeps them to the screen's free area.
set -euo pipefail

scratch=$(mktemp -d)
xvfb=
wm=
finish() {
  local pid tries
  for pid in $wm $xvfb; do
    kill "$pid" 2>/dev/null || continue
    for tries in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT

# Waits up to 30 seconds for `$@` to succeed.
wait_until() {
  local tries
  for tries in $(seq 600); do
    if "$@"; then
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Xvfb picks a free display itself and writes its number once it takes connections, so
# that runs side by side never race for one.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp 3>"$scratch/display" \
  2>"$scratch/xvfb.log" &
xvfb=$!
if ! wait_until grep -q '^[0-9][0-9]*$' "$scratch/display"; then
  echo "Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY QT_QPA_PLATFORM=xcb

# The windows are shown once openbox has taken the screen, or they open unframed.
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_until wm_ready; then
  echo "openbox did not take the screen:" >&2
  cat "$scratch/openbox.log" >&2
  exit 1
fi

"$@"
