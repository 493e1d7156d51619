#!/usr/bin/env bash
# PROJ's cct through the GeoTIFF grid that quavelor-eval --export-geotiff
# writes, beside the same model as a GTX grid (written by our own tool), on
# the same random points of the model area with the demo model.
#
#   bench/export_vs_gtx.sh [BUILD_DIR] [COUNT]     defaults: build-release 100000
#
# cct is given longitude, latitude and height 0 with 7 decimals in random
# order and writes N (+proj=vgridshift +multiplier=1) with -d 4 to a file;
# both outputs are checked to hold the same digits.  Each figure is the best
# of three wall times; the goal is the GeoTIFF grid not slower than twice the
# GTX grid.  Needs /usr/bin/time (package time) and cct (proj-bin).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
count=${2:-100000}
for tool in /usr/bin/time cct; do
  command -v "$tool" >/dev/null || { echo "export_vs_gtx: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/make_demo_model" "$work/quavelor_5021RM.bin" >/dev/null
"$build/tools/model_to_gtx" "$work/quavelor_5021RM.bin" "$work/model.gtx" >/dev/null
"$build/cli/eval/quavelor-eval" --model "$work/quavelor_5021RM.bin" \
  --export-geotiff "$work/model.tif"
"$build/tools/random_points" "$count" 5021 "$work" >/dev/null

# measure LABEL GRID: three runs of cct; the best wall time in $work/LABEL.time.
measure() {
  local label=$1 grid=$2
  for run in 1 2 3; do
    /usr/bin/time -f "%e" -o "$work/$label.$run" \
      cct -d 4 -o "$work/$label.out" +proj=vgridshift +grids="$grid" +multiplier=1 \
      "$work/points.lonlat" >/dev/null 2>&1
  done
  sort -n "$work/$label".[123] | head -1 >"$work/$label.time"
}
measure gtx "$work/model.gtx"
measure tif "$work/model.tif"
if ! cmp -s "$work/gtx.out" "$work/tif.out"; then
  echo "export_vs_gtx: cct gives other N through the GeoTIFF grid than through the GTX grid" >&2
  exit 1
fi

gtx=$(cat "$work/gtx.time")
tif=$(cat "$work/tif.time")
echo "cct on $count random points, +proj=vgridshift; best of three wall times; same digits checked"
echo "| grid                                    | cct     | / GTX |"
echo "|-----------------------------------------|---------|-------|"
awk -v g="$gtx" -v t="$tif" -v size="$(stat -c %s "$work/model.tif")" 'BEGIN {
  printf "| %-39s | %5.2f s |  1.00 |\n", "GTX (model_to_gtx)", g
  printf "| %-39s | %5.2f s | %5.2f |\n", "GeoTIFF (quavelor-eval, " size " bytes)", t,
         (g > 0 ? t / g : 0) }'
awk -v g="$gtx" -v t="$tif" 'BEGIN { if (g > 0 && t > 2 * g) {
  print "export_vs_gtx: the GeoTIFF grid is more than twice as slow as the GTX grid" > "/dev/stderr"
  exit 1 } }'
