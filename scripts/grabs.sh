#!/usr/bin/env bash
# Looks at the program as a user sees it: starts a virtual X display with a light window manager,
# the device emulator on 127.0.0.1 and the program pointed at it (loopback guard on), waits until
# the program has read the processor's set back, and grabs the screen once per language, then with
# the input-source list and each title menu open:
#   build/grabs/main-<en|zh>.png, list-input-<en|zh>.png, menu-file-<en|zh>.png, menu-system-<en|zh>.png,
#   upgrade-<en|zh>.png (the firmware update dialog), upgrade-ports-<en|zh>.png (its port list open)
# and every other dialog and picker a user can open, to build/grabs/dialogs/ (scripts/grabs-dialogs.sh);
# then one contact sheet per language of all of them, build/grabs/contact-<en|zh>.png.
# Everything it starts is stopped by its process id; every wait is bounded. Exits non-zero when a
# tool is missing, a step does not finish in time or the emulator saw a protocol violation.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
OUT="$BUILD/grabs"
PROGRAM="$BUILD/app/Narvel"
EMULATOR="$BUILD/tools/tavro_emulator"
READBACK_LIMIT_S=${READBACK_LIMIT_S:-30}

fail() { echo "grabs: $*" >&2; exit 1; }

for tool in Xvfb openbox import xwininfo xdotool xprop; do
  command -v "$tool" > /dev/null || fail "$tool is missing (./scripts/install-deps.sh installs it)"
done
[ -x "$PROGRAM" ] || fail "$PROGRAM is not built"
[ -x "$EMULATOR" ] || fail "$EMULATOR is not built"

WORK=$(mktemp -d)
PIDS=()
stop_all() {
  local pid
  for pid in "${PIDS[@]+"${PIDS[@]}"}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${PIDS[@]+"${PIDS[@]}"}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2> /dev/null || true
  done
  PIDS=()
}
trap 'stop_all; rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM

# forget_pid <pid>: the process has been stopped already
forget_pid() {
  local keep=() pid
  for pid in "${PIDS[@]+"${PIDS[@]}"}"; do [ "$pid" = "$1" ] || keep+=("$pid"); done
  PIDS=("${keep[@]+"${keep[@]}"}")
}

# waits up to $1 seconds for the command to succeed
wait_for() {
  local limit=$1; shift
  for _ in $(seq $((limit * 10))); do
    "$@" > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

free_display() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return 0; }
  done
  return 1
}

start_display() {
  local n
  n=$(free_display) || fail "no free X display number"
  export DISPLAY=":$n"
  Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_for 10 xwininfo -root || fail "Xvfb did not start on $DISPLAY: $(cat "$WORK/xvfb.log")"
  openbox --sm-disable > "$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
}

# The processor the program meets: a master level and stored preset names of its own, so the grab
# shows values that came from it.
write_scenario() {
  cat > "$WORK/scenario.json" << 'EOF'
{
  "presetNames": {"1": "Street", "2": "Club"},
  "items": {"5": [50, 0, 0, 55, 0, 0, 1, 0]}
}
EOF
}

# click_and_grab <window> <x> <y> <file>: clicks at the point of the window's client area, grabs the
# screen once the popup is up, and closes it again with Escape.
click_and_grab() {
  local window=$1 x=$2 y=$3 file=$4
  timeout 5 xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.5
  timeout 30 import -window root "$file" || fail "the screen grab failed"
  timeout 5 xdotool key Escape
  sleep 0.3
}

# grab_popups <language> <program pid>: the input-source list open and the two title menus, at the
# centres of their buttons on the form (list 453,32 100x24; FILE 222,5 and SYSTEM 281,5, 45x21).
grab_popups() {
  local lang=$1 window
  window=$(timeout 5 xdotool search --onlyvisible --pid "$2" | head -1)
  [ -n "$window" ] || fail "the main window was not found ($lang)"
  click_and_grab "$window" 503 44 "$OUT/list-input-$lang.png"
  click_and_grab "$window" 244 15 "$OUT/menu-file-$lang.png"
  click_and_grab "$window" 303 15 "$OUT/menu-system-$lang.png"
}

# grab_upgrade <language> <program pid>: SYSTEM -> firmware update (its third item, by keys), the
# dialog with COM chosen and its port list closed, then with the list open; Quit closes the dialog.
# Points are the centres of the template's controls (COM 162,43 30x10; port list 194,42 58 wide and
# one line high; Quit 224,60 32x16) at 1.5 x 1.75 pixels per unit.
grab_upgrade() {
  local lang=$1 window dialog title='Device Firmware Update|设备固件更新'
  window=$(timeout 5 xdotool search --onlyvisible --pid "$2" | head -1)
  timeout 5 xdotool mousemove --window "$window" 303 15 click 1
  sleep 0.5
  timeout 5 xdotool key Down Down Down Return
  wait_for 10 timeout 5 xdotool search --onlyvisible --name "$title" || fail "the firmware update dialog did not open ($lang)"
  dialog=$(timeout 5 xdotool search --onlyvisible --name "$title" | head -1)
  sleep 0.5
  timeout 5 xdotool mousemove --window "$dialog" 265 84 click 1
  sleep 0.3
  timeout 30 import -window root "$OUT/upgrade-$lang.png" || fail "the screen grab failed"
  click_and_grab "$dialog" 334 85 "$OUT/upgrade-ports-$lang.png"
  timeout 5 xdotool mousemove --window "$dialog" 360 119 click 1
  wait_for 10 sh -c "! timeout 5 xdotool search --onlyvisible --name '$title'" || fail "the firmware update dialog did not close ($lang)"
}

# grab <language: en|zh>
grab() {
  local lang=$1
  local config="$WORK/config-$lang" runtime="$WORK/run-$lang" log="$WORK/emulator-$lang.log"
  mkdir -p "$config/Velmor_PPKD-AV1.00_GB2312.exe" "$runtime"
  chmod 700 "$runtime"
  if [ "$lang" = zh ]; then
    printf '[Software\\Velmor_PPKD-AV1.00_GB2312.exe\\DspMcu]\nLanguage=Chinese\n' \
      > "$config/Velmor_PPKD-AV1.00_GB2312.exe/registry.ini"
  else
    printf '[Software\\Velmor_PPKD-AV1.00_GB2312.exe\\DspMcu]\nLanguage=English\n' \
      > "$config/Velmor_PPKD-AV1.00_GB2312.exe/registry.ini"
  fi

  "$EMULATOR" --port 0 --scenario "$WORK/scenario.json" --log "$log" > "$WORK/emulator-$lang.out" 2>&1 &
  local emulator_pid=$!
  PIDS+=($emulator_pid)
  wait_for 10 grep -q "listening on" "$WORK/emulator-$lang.out" || fail "the emulator did not start"
  local port
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/emulator-$lang.out")

  env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" \
    TAVRO_MODULE_IP=127.0.0.1 TAVRO_MODULE_PORT="$port" TAVRO_TEST=1 \
    "$PROGRAM" > "$WORK/program-$lang.log" 2>&1 &
  local program_pid=$!
  PIDS+=($program_pid)

  # The read-back has ended when the last output block was read and the idle status polls follow it.
  wait_for "$READBACK_LIMIT_S" sh -c "grep -A40 ' b=4 i=7 ' '$log' | grep -q ' b=9 i=3 '" ||
    fail "no read-back within ${READBACK_LIMIT_S}s ($lang); program log: $(tail -5 "$WORK/program-$lang.log")"
  wait_for 10 sh -c "! timeout 5 xdotool search --onlyvisible --name 'Data transmission|数据传输'" ||
    fail "the transfer popup stayed open ($lang)"
  mkdir -p "$OUT"
  timeout 30 import -window root "$OUT/main-$lang.png" || fail "the screen grab failed"
  grab_popups "$lang" "$program_pid"
  grab_upgrade "$lang" "$program_pid"
  grab_dialogs "$lang" "$program_pid"

  kill "$program_pid" 2> /dev/null || true
  wait_for 10 sh -c "! kill -0 $program_pid" || kill -9 "$program_pid" 2> /dev/null || true
  kill "$emulator_pid"
  wait_for 10 sh -c "! kill -0 $emulator_pid" || fail "the emulator did not stop"
  forget_pid "$program_pid"
  forget_pid "$emulator_pid"
  local verdict
  verdict=$(grep "protocol violations seen" "$WORK/emulator-$lang.out" || true)
  echo "grabs: $OUT/main-$lang.png ($verdict)"
  echo "$verdict" | grep -q ", 0 protocol violations" || fail "the emulator saw protocol violations ($lang): $(grep VIOLATION "$log" | head -5)"
}

# contact_sheet <language>: every grab of the language (the main window, its popups, the firmware
# update dialog and every dialog and picker) on one sheet, each named under its picture, so a
# reviewer sees the whole program in one look: $OUT/contact-<language>.png
contact_sheet() {
  local lang=$1 files=()
  local file
  for file in "$OUT"/*-"$lang".png "$OUT"/dialogs/*-"$lang".png; do
    if [ -e "$file" ] && [ "$(basename "$file")" != "contact-$lang.png" ]; then files+=("$file"); fi
  done
  [ ${#files[@]} -gt 0 ] || fail "no grabs for the $lang contact sheet"
  timeout 300 montage -label '%t' -pointsize 13 -background '#16191e' -fill '#e6e9ee' \
    -geometry '440x300>+8+8' -tile 5x "${files[@]}" "$OUT/contact-$lang.png" ||
    fail "the $lang contact sheet was not made"
  echo "grabs: $OUT/contact-$lang.png (${#files[@]} screens)"
}

source scripts/grabs-dialogs.sh
command -v montage > /dev/null || fail "montage is missing (./scripts/install-deps.sh installs imagemagick)"
start_display
write_scenario
grab en
grab zh
contact_sheet en
contact_sheet zh
