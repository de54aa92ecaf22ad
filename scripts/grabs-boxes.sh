#!/bin/sh
# Grabs each kind of message box in both languages as a user sees it: on a private X display with a
# light window manager, so the boxes get their frames and captions. Writes build/grabs/boxes/*.png.
# Bounded in time; needs Xvfb and openbox.
set -u
cd "$(dirname "$0")/.."
out=build/grabs/boxes
tool=build/tools/box_grabs
[ -x "$tool" ] || { echo "grabs-boxes: $tool is not built" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "grabs-boxes: needs Xvfb and openbox" >&2; exit 1; }
mkdir -p "$out"
display=57
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1400x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.5; done
DISPLAY=":$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=":$display" QT_QPA_PLATFORM=xcb timeout 60 "$tool" "$out"
