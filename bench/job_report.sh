#!/usr/bin/env bash
# The report of the job (quavelor-batch --report) on a network of 3,000
# points and 10,000 vectors with 12 benchmarks: the run of tasks 4 and 5
# alone and with the report, each the best of three wall times, and the
# report's share and its pages.  The goal: the report written in under 5 s.
#
#   bench/job_report.sh [BUILD_DIR] [POINTS] [VECTORS]   defaults: build-release 3000 10000
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
points=${2:-3000}
vectors=${3:-10000}
readonly benchmarks=12
batch="$build/cli/quavelor-batch"
generate="$build/tools/make_levelling_network"
for program in "$batch" "$build/cli/quavelor-report" "$generate" /usr/bin/time; do
  [[ -x $program ]] || { echo "job_report.sh: $program is missing; build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generate" "$work" "$points" "$vectors" "$benchmarks" >/dev/null

# best ARGS...: the fastest wall time of three runs of the batch command.
best() {
  for run in 1 2 3; do
    /usr/bin/time -f "%e" -o "$work/time.$run" \
      "$batch" --frame 2000 --tasks 45 --model "$work/quavelor_5021RM.bin" "$@" "$work" \
      >/dev/null 2>"$work/err.$run" || { cat "$work/err.$run" >&2; exit 1; }
  done
  sort -n "$work"/time.[123] | head -1
}

run=$(best)
with=$(best --report "$work/report.pdf")
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }')
echo "Network: $points points, $vectors vectors, $benchmarks benchmarks; best of three wall times"
echo
echo "| job                              | wall     |"
echo "|---|---|"
printf '| tasks 4 and 5                    | %5.2f s  |\n' "$run"
printf '| tasks 4 and 5 with --report      | %5.2f s  |\n' "$with"
printf '| the report (%d pages)           | %5.2f s  |\n' "$pages" \
  "$(awk -v a="$with" -v b="$run" 'BEGIN { print a - b }')"
