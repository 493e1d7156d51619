#!/usr/bin/env bash
# quavelor-eval through a pipe against quavelor-batch task 1, on the same
# random points of the model area with the demo model: N, KSI and ETA of
# every point in each frame.
#
#   bench/eval_vs_batch.sh [BUILD_DIR] [COUNT]     defaults: build-release 1000000
#
# quavelor-batch reads bl (name, degrees, minutes and seconds in six fields)
# and writes bln; quavelor-eval reads the same points as "name D:M:S D:M:S"
# from a pipe (`cat FILE | quavelor-eval ...`) and writes "name N KSI ETA".
# Both outputs are checked to hold the same digits.  Columns: wall and
# processor seconds and peak resident memory (GNU time), best of three runs
# by processor time, and eval / batch in processor time (below 1: quavelor-eval
# is faster per point).  Needs /usr/bin/time (package time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
count=${2:-1000000}
command -v /usr/bin/time >/dev/null || { echo "eval_vs_batch: /usr/bin/time is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
batch="$build/cli/quavelor-batch"
eval="$build/cli/eval/quavelor-eval"
model="$work/quavelor_5021RM.bin"
"$build/tools/make_demo_model" "$model" >/dev/null
"$build/tools/random_points" "$count" 5021 "$work"
rm -f "$work/blh_e"
# "P1 52 15 30.12345 21 0 45.00000" -> "P1 52:15:30.12345 21:0:45.00000"
awk '{ print $1, $2 ":" $3 ":" $4, $5 ":" $6 ":" $7 }' "$work/bl" >"$work/points.eval"

# measure LABEL COMMAND...: three runs; of the one with the least processor
# time, "wall-seconds cpu-seconds peak-kB" in $work/LABEL.time.  The peak is
# that of the largest process of the run.
measure() {
  local label=$1
  shift
  for run in 1 2 3; do
    /usr/bin/time -f "%e %U %S %M" -o "$work/$label.$run" "$@" >/dev/null 2>&1
  done
  awk '{ cpu = $2 + $3; if (NR == 1 || cpu < best) { best = cpu; line = $1 " " cpu " " $4 } }
       END { print line }' "$work/$label".[123] >"$work/$label.time"
}
# The command line of quavelor-eval fed through a pipe: pipe FRAME OUTPUT.
pipe='cat "$1" | "$2" --model "$3" --frame "$4" --name --deflection >"$5"'

for frame in 2000 89; do
  measure "batch$frame" "$batch" --frame "$frame" --tasks 1 --model "$model" "$work"
  measure "eval$frame" sh -c "$pipe" pipe "$work/points.eval" "$eval" "$model" "$frame" \
    "$work/eval$frame.out"
  # The same digits: name, N, KSI and ETA of every point of bln.
  tr -d '\r' <"$work/bln" | sed 's/\["\]//g' |
    awk '{ if ($11 == "***") print $1, $8, "***", "***"; else print $1, $8, $11, $14 }' \
      >"$work/bln$frame.words"
  if ! cmp -s "$work/bln$frame.words" "$work/eval$frame.out"; then
    echo "eval_vs_batch: the outputs of frame $frame differ" >&2
    exit 1
  fi
done

row() {  # row LABEL BATCH EVAL
  read -r bw bc bk <"$work/$2.time"
  read -r ew ec ek <"$work/$3.time"
  awk -v l="$1" -v bw="$bw" -v bc="$bc" -v bk="$bk" -v ew="$ew" -v ec="$ec" -v ek="$ek" 'BEGIN {
    printf "| %-17s | %6.2f | %5.2f | %4.1f | %6.2f | %5.2f | %4.1f | %5s |\n",
           l, bw, bc, bk / 1024, ew, ec, ek / 1024, (bc > 0 ? sprintf("%.2f", ec / bc) : "-") }'
}
echo "$count points, $(nproc) cores; best of three runs by processor time; same digits checked"
echo "| frame             | b wall | b cpu | b MB | e wall | e cpu | e MB | e/b   |"
echo "|-------------------|--------|-------|------|--------|-------|------|-------|"
row "PL-ETRF2000" batch2000 eval2000
row "PL-ETRF89" batch89 eval89
