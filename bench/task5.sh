#!/usr/bin/env bash
# Task 5 (the adjustment of the levelling network) through quavelor-batch on
# a network of 100,000 points and 1,000,000 vectors (neighbours on a jittered
# grid, each baseline observed in two or three sessions) with 100 benchmarks,
# half fixed and half weighted.  Times tasks 4 and 5 together and task 4
# alone, each the best of three wall times, with the peak memory (GNU time),
# and checks that every point was adjusted and that the variance factor of
# the generated noise passed its test.
#
#   bench/task5.sh [BUILD_DIR] [POINTS] [VECTORS]   defaults: build-release 100000 1000000
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
points=${2:-100000}
vectors=${3:-1000000}
readonly benchmarks=100
batch="$build/cli/quavelor-batch"
generate="$build/tools/make_levelling_network"
for program in "$batch" "$generate" /usr/bin/time; do
  [[ -x $program ]] || { echo "task5.sh: $program is missing; build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generate" "$work" "$points" "$vectors" "$benchmarks"

# measure TASKS: "wall-seconds peak-MB" of the fastest of three runs.
measure() {
  for run in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time.$run" \
      "$batch" --frame 2000 --tasks "$1" --threads 2 --model "$work/quavelor_5021RM.bin" "$work" \
      >/dev/null 2>"$work/err.$run" || { cat "$work/err.$run" >&2; exit 1; }
  done
  awk '{ if (NR == 1 || $1 < best) { best = $1; kb = $2 } } END { printf "%.2f %.1f\n", best, kb / 1024 }' \
    "$work"/time.[123]
}

read -r both both_mb < <(measure 45)
# The adjusted network, as hn.wyr tells it (Windows-1250: ASCII labels only).
summary() { tr -d '\r' <"$work/hn.wyr" | awk -F': *' -v l="$1" 'index($0, l) == 2 && v == "" { v = $2 } END { print v }'; }
adjusted=$(tr -d '\r' <"$work/hn.wyr" | sed -n '/ PO WYR/,/^$/p' | grep -c '^ *N[0-9]\{6\} ' || true)
m0=$(summary "m0 a posteriori")
read -r alone alone_mb < <(measure 4)

echo "Machine: $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg) after the jobs"
echo "Network: $points points, $vectors vectors, $benchmarks benchmarks; best of three wall times"
echo
echo "| job                          | wall      | peak memory |"
echo "|---|---|---|"
printf '| tasks 4 and 5 (adjustment)   | %6.2f s  | %7.1f MB  |\n' "$both" "$both_mb"
printf '| task 4 alone                 | %6.2f s  | %7.1f MB  |\n' "$alone" "$alone_mb"
awk -v a="$both" -v b="$alone" 'BEGIN { printf "| the adjustment (difference) | %6.2f s  |             |\n", a - b }'
echo
echo "Points adjusted: $adjusted of $points; m0 a posteriori: $m0"
status=0
if (( adjusted != points )); then
  echo "task5.sh: hn.wyr lists $adjusted adjusted points, expected $points" >&2
  status=1
fi
if ! awk -v m="$m0" 'BEGIN { exit !(m > 0.9 && m < 1.1) }'; then
  echo "task5.sh: m0 a posteriori $m0 is not near 1, the noise of the generated vectors" >&2
  status=1
fi
exit $status
