#!/usr/bin/env bash
# The desktop program under a real window manager: whatever the program asks
# while an editor window is open (the model-loading dialog, the message boxes
# of the main window, of the exit path and of the run, the help window) opens
# above the editor and the map window, and stays above each when it is
# dragged over it and clicked, as the window manager reports the stacking
# order; the map window, opened by "Mapa", stays above the main window;
# OBLICZAJ pressed again while the model-loading dialog is open brings that
# dialog forward, active, instead of opening a second one; and when the run
# has ended the map shows the point outside the model in red.  Started again
# on a desktop of 192 dpi, the main window is twice as large each way.
#
#   stacking_test.sh PROGRAM MAKE_DEMO_MODEL [PICTURES]
#
# With PICTURES, a folder, and ImageMagick's `import` at hand, pictures of the
# screen for review go there: map_opened.png, map_after_run.png and
# main_192dpi.png.
# It starts its own X server (Xvfb, on a display number the server picks) with
# openbox, and the program from a fresh program folder with the demo model and
# a `bl`.  Without those tools, or when no X server starts, it says so and
# exits 77, which CTest reports as skipped.  Every wait is bounded.
set -uo pipefail

program=$1
make_demo_model=$2
pictures=${3:-}
# shellcheck source=desktop_session.sh
source "$(dirname "$0")/desktop_session.sh"

# --- the program folder -----------------------------------------------------
folder="$scratch/program"
mkdir -p "$folder"
cp "$program" "$folder/" || fail "cannot copy $program"
"$make_demo_model" "$folder/quavelor_5021RM.bin" >/dev/null || fail "no demo model"
printf 'PUNKTY\r\n\r\nWarszawa       52 13 47.12000  21  0 42.35000\r\nDaleko 47 30 0 19 0 0\r\n' \
  >"$folder/bl"

# The user's settings and data folders of the test's own: nothing remembered,
# no model but the demo model.
start_program() {
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS="$scratch/none" \
    QUAVELOR_MODEL= QT_QPA_PLATFORM=xcb "$folder/$(basename "$program")" >"$scratch/program.log" 2>&1 &
  program_pid=$!
  started+=($program_pid)
}
start_program

# The position of window $1 in the window manager's stacking order, from the
# bottom; -1 when it is not listed.
stacking_index() {
  local id
  id=$(printf '0x%x' "$1")
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tr -d ' ' |
    awk -v id="$id" '$0 == id { print NR - 1; found = 1 } END { if (!found) print -1 }'
}

# Fails unless window $1 (called $3) is stacked above window $2 (the editor).
expect_above() {
  local over under
  over=$(stacking_index "$1")
  under=$(stacking_index "$2")
  ((over >= 0)) || fail "$3 is not in the window manager's stacking list"
  [[ -n "${QV_DEBUG:-}" ]] && { printf "%s=%x editor=%x\n" "$3" "$1" "$2"; xprop -root _NET_CLIENT_LIST_STACKING; }
  ((over > under)) || fail "$3 is stacked under the editor window ($over < $under): $4"
}

# Checks that window $1 (called $2) is above the editor and the map window
# when it opens, then drags each of them over it, clicks it and checks again.
check_stays_above() {
  local asked=$1 name=$2 x y keeper
  settle
  expect_above "$asked" "$editor" "$name" "when it opened"
  [[ -n "${mapwin:-}" ]] && expect_above "$asked" "$mapwin" "$name" "when it opened, over the map"
  for keeper in "$editor" ${mapwin:+"$mapwin"}; do
    eval "$(xdotool getwindowgeometry --shell "$asked")"
    x=$((X > 60 ? X - 60 : 0))
    y=$((Y > 60 ? Y - 60 : 0))
    xdotool windowmove "$keeper" "$x" "$y"
    settle
    # The lower right part of the editor's text, or into the map itself,
    # away from the smaller window.
    if [[ "$keeper" == "$editor" ]]; then click_in "$keeper" 600 480; else click_in "$keeper" 200 300; fi
    expect_above "$asked" "$keeper" "$name" "after the window $keeper was dragged over it and clicked"
  done
  echo "ok: $name stays above the editor${mapwin:+ and the map} window"
}

# The size of window $1's client area, "WIDTH HEIGHT" in screen pixels.
client_size() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}

main=$(window_named 'QUAVELOR_5021RM' 15)
[[ -n "$main" ]] || fail "the main window did not show"
settle
read -r width96 height96 < <(client_size "$main")

# An editor window from the panel of "BL ", moved off the main window's controls.
click_in "$main" 84 296
editor=$(window_named '/bl$' 10)
[[ -n "$editor" ]] || fail "no editor window on bl"
park_editor() {
  xdotool windowmove "$editor" 1250 40
  settle
}
park_editor

# The map window from "Mapa" under "INFO": above the main window, also after
# a click into the main window; made smaller and parked away from the main
# window's controls, which it would cover.
click_in "$main" 65 176
mapwin=$(window_named '^Mapa$' 15)
[[ -n "$mapwin" ]] || fail "no map window from the button \"Mapa\""
settle
expect_above "$mapwin" "$main" "the map window" "when it opened"
picture map_opened.png
park_map() {
  xdotool windowsize "$mapwin" 800 420
  xdotool windowmove "$mapwin" 1100 600
  settle
}
park_map
park_editor
click_in "$main" 700 190
expect_above "$mapwin" "$main" "the map window" "after a click into the main window"
echo "ok: the map window stays above the main window"
park_all() {
  park_editor
  park_map
}

# The help window.
click_in "$main" 65 141
help=$(window_named '^Pomoc$' 10)
[[ -n "$help" ]] || fail "no help window"
check_stays_above "$help" "the help window"
xdotool windowactivate --sync "$help" key --clearmodifiers alt+F4
settle
park_all

# OBLICZAJ without a frame: the main window's message.
click_in "$main" 496 636
box=$(window_named '^Quavelor_5021RM$' 10)
[[ -n "$box" ]] || fail "no message for the missing frame"
check_stays_above "$box" "the message \" * ALE WYBIERZ NAJPIERW UKLAD ODNIESIENIA \""
xdotool windowactivate --sync "$box" key --clearmodifiers Return
settle
park_all

# A change typed into the editor, then "   Wyjście =>": the question of the
# exit path, answered Cancel so that the program goes on.
click_in "$editor" 300 200
xdotool type --delay 20 "x"
settle
park_editor
click_in "$main" 724 636
question=$(window_named '^Kelvra$' 10)
[[ -n "$question" ]] || fail "no question about the editor's changes on the way out"
check_stays_above "$question" "the question \"Czy zapisać zmiany ?\" on the way out"
xdotool windowactivate --sync "$question" key --clearmodifiers Escape
settle
kill -0 "$program_pid" 2>/dev/null || fail "the program ended although the question was cancelled"
park_all

# PL-ETRF2000, OBLICZAJ: the model-loading dialog.
click_in "$main" 160 200
click_in "$main" 496 636
dialog=$(window_named '^Czytanie geoidy$' 10)
[[ -n "$dialog" ]] || fail "no model-loading dialog"
check_stays_above "$dialog" "the dialog \"Czytanie geoidy\""
park_all

# OBLICZAJ again, from the main window, which the click makes active: the
# dialog comes forward and takes the focus, and it stays the only one.
click_in "$main" 496 636
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
dialog_active() { (($(active_window) == dialog)); }
wait_until 5 dialog_active ||
  fail "the dialog is not the active window after OBLICZAJ again ($(active_window), dialog $(printf '0x%x' "$dialog"))"
dialogs=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Czytanie geoidy$' | wc -l)
((dialogs == 1)) || fail "OBLICZAJ again opened another dialog: $dialogs in sight"
expect_above "$dialog" "$editor" "the dialog brought forward" "after OBLICZAJ again"
echo "ok: OBLICZAJ again brings the one dialog forward"

# Its OK starts the run, whose first message is that of task 1.
click_in "$dialog" 108 36
message=$(window_named '^GEOIDA_5021RM$' 20)
[[ -n "$message" ]] || fail "no first message of the run"
check_stays_above "$message" "the run's first message"

# The run's messages answered, the first and " koniec obliczeń "; the map
# then shows the point outside the model in red (230, 0, 0).
xdotool windowactivate --sync "$message" key --clearmodifiers Return
settle
message=$(window_named '^GEOIDA_5021RM$' 10)
[[ -n "$message" ]] || fail "no message at the end of the run"
xdotool windowactivate --sync "$message" key --clearmodifiers Return
settle
xdotool windowsize "$mapwin" 1200 780
xdotool windowmove "$mapwin" 360 150
xdotool windowactivate --sync "$mapwin"
sleep 1
picture map_after_run.png
if command -v import >/dev/null; then
  red=$(import -window "$mapwin" txt:- 2>/dev/null | grep -c 'srgb(230,0,0)')
  ((red > 0)) || fail "no point in red on the map after the run"
  echo "ok: the point outside the model is red after the run"
fi

# --- the desktop's scale factor ---------------------------------------------
# Xft.dpi among the X resources is the desktop's scale factor for the toolkit
# on X11: 192 dpi is 200 %.  The program started again there shows its main
# window twice as large each way (within 5 %: the window frame does not scale).
kill "$program_pid"
wait "$program_pid" 2>/dev/null
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n'
start_program
main=$(window_named 'QUAVELOR_5021RM' 15)
[[ -n "$main" ]] || fail "the main window did not show at 192 dpi"
settle
read -r width192 height192 < <(client_size "$main")
twice() { (($2 * 195 <= $1 * 100 && $1 * 100 <= $2 * 205)); }
twice "$width192" "$width96" && twice "$height192" "$height96" ||
  fail "at 192 dpi the main window is ${width192}x${height192}, not twice ${width96}x${height96}"
[[ -n "$pictures" ]] && command -v import >/dev/null &&
  { import -window "$main" "$pictures/main_192dpi.png" 2>/dev/null || echo "note: no picture main_192dpi.png"; }
echo "ok: at 192 dpi the main window is ${width192}x${height192}, twice ${width96}x${height96}"

echo "PASSED"
exit 0
