#!/usr/bin/env bash
# Runs a command on a screen of its own as a desktop shows windows: an X server (Xvfb) of
# 1920 x 1080 with the fonts installed on the system and the openbox window manager, which
# frames the windows with title bars and keeps them to the screen's free area.
set -euo pipefail

if [ -z "${CALVORA_DESKTOP:-}" ]; then
  exec env CALVORA_DESKTOP=1 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" \
    "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT

# The windows are shown once openbox has taken the screen, or they open unframed.
for _ in $(seq 400); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    "$@"
    exit
  fi
  sleep 0.05
done
echo "openbox did not take the screen within 20 seconds" >&2
exit 1
