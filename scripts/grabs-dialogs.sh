# Sourced by grabs.sh (so under set -e and pipefail: a search that finds nothing must not end it): opens every dialog and picker a user can reach through the windows of the
# running program (clicks and keys by xdotool on the program linked to the emulator) and grabs each
# with its frame to build/grabs/dialogs/<name>-<en|zh>.png. Uses grabs.sh's fail, wait_for and OUT.
#
# Points are in the main window's client area, at the centres of the form's buttons:
# FILE 244,15  SYSTEM 303,15  MAP 39,44  L/R 113,44  RECALL 275,44  STORE 321,44  MIX 687,44
# the first strip's speaker role 71,100; in the store picker, its third slot 331,93; on the output
# page the delay unit list 188,470, the high-pass slope list 60,561 and its filter type list 60,656. The title menus take the arrow keys; their items in order:
#   FILE:   Load PC Presets File, Save As PC Presets File, -, Load All Presets, Save All Presets
#   SYSTEM: language, Advanced, Firmware Update, Help, About, Restore factory settings

DIALOG_GRABS="$OUT/dialogs"

# program_windows <pid>: the program's visible windows
program_windows() {
  timeout 5 xdotool search --onlyvisible --pid "$1" 2> /dev/null || true
}

# new_window <pid> <windows before>: a visible window of the program that was not there before
new_window() {
  program_windows "$1" | grep -vxF -f <(printf '%s\n' $2) | tail -1 || true
}

# window_box <window>: the client area's left, top, width and height on the screen
window_box() {
  timeout 5 xwininfo -id "$1" | sed -n 's/.*\(Absolute upper-left [XY]\|Width\|Height\): *//p' | tr '\n' ' '
}

# grab_framed <window> <file>: the window with the frame the window manager drew around it
grab_framed() {
  local x y width height left right top bottom
  read -r x y width height <<< "$(window_box "$1")"
  [ -n "$height" ] || fail "the window of $2 is gone"
  read -r left right top bottom <<< "$(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *//; s/,/ /gp')"
  left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
  timeout 30 import -window root \
    -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" +repage "$2" ||
    fail "the grab of $2 failed"
}

# open_dialog <pid> <window> <x> <y> [keys...]: clicks the point of the window, types the keys into
# the popup it opens, and prints the window that appeared
open_dialog() {
  local pid=$1 from=$2 x=$3 y=$4 before window=""
  shift 4
  before=$(program_windows "$pid")
  timeout 5 xdotool mousemove --window "$from" "$x" "$y" click 1
  sleep 0.4
  [ $# -eq 0 ] || timeout 5 xdotool key --delay 80 "$@"
  for _ in $(seq 50); do
    window=$(new_window "$pid" "$before")
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  sleep 0.6
  echo "$window"
}

# close_window <pid> <window>: asks the window manager to close it, as its close box does
close_window() {
  timeout 5 xdotool windowactivate --sync "$2" > /dev/null 2>&1 || true
  timeout 5 xdotool key alt+F4
  wait_for 5 sh -c "! timeout 5 xdotool search --onlyvisible --pid $1 | grep -qx $2" ||
    fail "the window $(xdotool getwindowname "$2") did not close"
}

# dialog <lang> <pid> <window> <name> <x> <y> [keys...]: opens one dialog from the window, grabs it
# and leaves it open; prints it
dialog_open() {
  local lang=$1 pid=$2 from=$3 name=$4 window
  shift 4
  window=$(open_dialog "$pid" "$from" "$@") || fail "the dialog $name did not open ($lang)"
  grab_framed "$window" "$DIALOG_GRABS/$name-$lang.png"
  echo "$window"
}

# dialog <lang> <pid> <window> <name> <x> <y> [keys...]: opens, grabs and closes one dialog
dialog() {
  local window
  window=$(dialog_open "$@") || exit 1
  close_window "$2" "$window"
}

# popup <lang> <main> <name> <x> <y> [keys...]: a popup menu opened and walked by keys, grabbed with
# the area around it, closed by Escape
popup() {
  local lang=$1 main=$2 name=$3 x=$4 y=$5
  shift 5
  timeout 5 xdotool mousemove --window "$main" "$x" "$y" click 1
  sleep 0.4
  [ $# -eq 0 ] || timeout 5 xdotool key --delay 80 "$@"
  sleep 0.4
  local left top
  read -r left top _ <<< "$(window_box "$main")"
  timeout 30 import -window root -crop "480x320+$((left + x - 60))+$((top + y - 20))" +repage \
    "$DIALOG_GRABS/$name-$lang.png" || fail "the grab of $name failed"
  timeout 5 xdotool key Escape Escape Escape
  sleep 0.3
}

# transfer <lang> <pid> <main>: "Save All Presets" asks for a file (into the grabs' own folder), then
# reads the stored presets under the transfer popup; the popup is grabbed while it shows.
transfer() {
  local lang=$1 pid=$2 main=$3 save popup=""
  save=$(dialog_open "$lang" "$pid" "$main" file-save-all 244 15 Down Down Down Down Return) || exit 1
  timeout 5 xdotool windowactivate --sync "$save" > /dev/null 2>&1 || true
  timeout 10 xdotool type --delay 10 "$WORK/all-presets-$lang"
  timeout 5 xdotool key Return
  for _ in $(seq 100); do
    popup=$(timeout 5 xdotool search --onlyvisible --name 'Data transmission|数据传输' 2> /dev/null | head -1 || true)
    [ -n "$popup" ] && break
    sleep 0.05
  done
  [ -n "$popup" ] || fail "the transfer popup did not show ($lang)"
  grab_framed "$popup" "$DIALOG_GRABS/transfer-$lang.png"
  wait_for 30 sh -c "! timeout 5 xdotool search --onlyvisible --pid $pid | grep -qx $popup" ||
    fail "the transfer popup stayed open ($lang)"
}

# grab_dialogs <language> <program pid>
grab_dialogs() {
  local lang=$1 pid=$2 main
  main=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | head -1)
  [ -n "$main" ] || fail "the main window was not found ($lang)"
  mkdir -p "$DIALOG_GRABS"
  dialog "$lang" "$pid" "$main" file-load 244 15 Down Return
  dialog "$lang" "$pid" "$main" file-save 244 15 Down Down Return
  dialog "$lang" "$pid" "$main" file-load-all 244 15 Down Down Down Return
  dialog "$lang" "$pid" "$main" advanced 303 15 Down Down Return
  dialog "$lang" "$pid" "$main" help 303 15 Down Down Down Down Return
  dialog "$lang" "$pid" "$main" version 303 15 Down Down Down Down Down Return
  dialog "$lang" "$pid" "$main" factory-reset 303 15 Down Down Down Down Down Down Return
  dialog "$lang" "$pid" "$main" output-map 39 44
  dialog "$lang" "$pid" "$main" lr-link 113 44
  dialog "$lang" "$pid" "$main" recall 275 44
  local picker
  picker=$(dialog_open "$lang" "$pid" "$main" store 321 44) || exit 1
  dialog "$lang" "$pid" "$picker" store-name 331 93
  close_window "$pid" "$picker"
  popup "$lang" "$main" speaker-role 71 100 Down Down Right
  popup "$lang" "$main" list-delay-unit 188 470
  popup "$lang" "$main" list-hpf-slope 60 561
  popup "$lang" "$main" list-filter-type 60 656
  transfer "$lang" "$pid" "$main"
  echo "grabs: $DIALOG_GRABS/*-$lang.png"
}
