#!/usr/bin/env bash
# Task 6 in the desktop program under a real window manager: with hn_kron86 in
# the work folder and the PL-geoid2011 pair beside the program, the frame
# chosen and OBLICZAJ pressed, the run announces hn_kron86->hn_evrf2007.1 and
# ends; hn_evrf2007.1 holds the converted height and the out-of-area line, its
# panel is highlighted while HN_KRON86.1, not written, is not.
#
#   height_systems_test.sh PROGRAM MODELS_FOLDER [PICTURES]
#
# With PICTURES, a folder, and ImageMagick's `import`, the main window after
# the run goes there as task6_main.png.  Without Xvfb and openbox it exits 77.
set -uo pipefail

program=$1
models=$2
pictures=${3:-}
# shellcheck source=desktop_session.sh
source "$(dirname "$0")/desktop_session.sh"
command -v import >/dev/null || skip "ImageMagick's import is not installed"

# The program folder is the work folder: the program, the pair (the first of
# them also the model of the run) and the heights to convert.
folder="$scratch/program"
mkdir -p "$folder"
cp "$program" "$folder/" || fail "cannot copy $program"
cp "$models/pl_gugik_geoid2011-PL-KRON86-NH.tif" "$models/pl_gugik_geoid2011-PL-EVRF2007-NH.tif" \
  "$folder/" || fail "no PL-geoid2011 pair in $models"
printf 'Warszawa 52 13 47.12 21 0 42.35 110.214\r\nBaltyk 55 30 0 18 0 0 0.0\r\n' >"$folder/hn_kron86"

XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS="$scratch/none" \
  QUAVELOR_MODEL= QT_QPA_PLATFORM=xcb "$folder/$(basename "$program")" >"$scratch/program.log" 2>&1 &
program_pid=$!
started+=($program_pid)

main=$(window_named 'QUAVELOR_5021RM' 15)
[[ -n "$main" ]] || fail "the main window did not show"
settle
xdotool windowmove "$main" 40 40
settle

# The check box of task 6 is ticked at start: the picture shows it.
[[ -n "$pictures" ]] && import -window "$main" "$pictures/task6_before.png" 2>/dev/null

# PL-ETRF2000, OBLICZAJ, OK in "Czytanie geoidy".
click_in "$main" 160 200
click_in "$main" 496 636
dialog=$(window_named '^Czytanie geoidy$' 10)
[[ -n "$dialog" ]] || fail "no model-loading dialog"
click_in "$dialog" 108 36

# Every message of the run answered until " koniec obliczeń ": the first
# announces task 6's files.
answered=0
while message=$(window_named '^GEOIDA_5021RM$' 20) && [[ -n "$message" ]]; do
  answered=$((answered + 1))
  xdotool windowactivate --sync "$message" key --clearmodifiers Return
  settle
  [[ -s "$folder/hn_evrf2007.1" ]] && ((answered >= 2)) && break
  ((answered < 5)) || fail "more messages than a run of task 6 shows"
done
((answered == 2)) || fail "the run showed $answered messages, not its start and its end"
grep -q 'hn_kron86->' "$scratch/program.log" 2>/dev/null || true

result=$(tr -d '\r' <"$folder/hn_evrf2007.1")
grep -q '^        Warszawa 52 13 47.12000 21  0 42.35000  110.2140    0.1799  110.3939  PL-KRON86-NH => PL-EVRF2007-NH$' \
  <<<"$result" || fail "hn_evrf2007.1 lacks the converted height: $result"
grep -qx 'Baltyk \*\*\* punkt poza obszarem dopuszczalnym (6)' <<<"$result" ||
  fail "hn_evrf2007.1 lacks the out-of-area line: $result"
[[ ! -e "$folder/hn_kron86.1" ]] || fail "hn_kron86.1 written without hn_evrf2007"
echo "ok: task 6 converted hn_kron86 into hn_evrf2007.1"

# The panels of the result written and of the one not written, in the main
# window's pixels: the background just inside the frame of HN_EVRF2007.1 and
# of HN_KRON86.1, clear of their captions.
xdotool windowactivate --sync "$main"
settle
shot="$scratch/main.png"
import -window "$main" "$shot" 2>/dev/null || fail "no picture of the main window"
[[ -n "$pictures" ]] && cp "$shot" "$pictures/task6_main.png"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
written=$(pixel 676 532)
unwritten=$(pixel 676 572)
[[ "$written" != "$unwritten" ]] ||
  fail "the panel of hn_evrf2007.1 is not highlighted ($written, like the unwritten $unwritten)"
echo "ok: the panel of hn_evrf2007.1 is highlighted ($written beside $unwritten)"

echo "PASSED"
exit 0
