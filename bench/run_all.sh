#!/usr/bin/env bash
# The speed table of the README: every task through quavelor-batch on large
# synthetic jobs, beside PROJ's cct doing the equivalent work on the same
# points and model (the float32 GTX twin written by our own tool).
#
#   bench/run_all.sh [BUILD_DIR] [COUNT]     defaults: build-release 1000000
#
# Jobs (COUNT points each; task 4: 100000 points, 1,000,000 vectors):
#   task 1   cct: vgridshift of the model (N)
#   task 2   cct: vgridshift, He − N
#   task 3   cct: vgridshift, Hn + N
#   task 4   cct: vgridshift on 1,000,000 points (one N per vector)
#   task 6   cct: the two vgridshifts of the PL-geoid2011 pair, H + ζ(KRON86)
#            − ζ(EVRF2007), on the COUNT points of task 2 as PL-KRON86-NH
#            heights (those outside the pair's grids refused by both)
# each in PL-ETRF2000 and (tasks 1 to 3) in PL-ETRF89, where cct follows the
# shift with the PL-ETRF2000 → PL-ETRF89 pipeline.  cct is given longitude and
# latitude with 7 decimals, writes with -d 4 to a file, and computes N or one
# height only, no deflection.  Each figure is the best of three wall times;
# the last column is how many times faster quavelor-batch is.  Then the
# largest peak memory (GNU time) of quavelor-batch over the jobs.
# Needs /usr/bin/time (package time) and cct (proj-bin).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
count=${2:-1000000}
for tool in /usr/bin/time cct; do
  command -v "$tool" >/dev/null || { echo "run_all: $tool is missing" >&2; exit 1; }
done

load=$(cut -d' ' -f1-3 /proc/loadavg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
batch="$build/cli/quavelor-batch"
"$build/tools/make_demo_model" "$work/quavelor_5021RM.bin"
"$build/tools/model_to_gtx" "$work/quavelor_5021RM.bin" "$work/model.gtx"
"$build/tools/random_points" "$count" 5021 "$work"
# Task 3 reads normal heights in the layout of blh_e.
cp "$work/blh_e" "$work/blh_n"
mkdir "$work/levelling"
"$build/tools/make_levelling_job" "$work/levelling" 100000 1000000
"$build/tools/random_points" 1000000 4 "$work/levelling" 2>/dev/null
rm -f "$work/levelling/bl" "$work/levelling/blh_e"
# Task 6 reads the layout of blh_n; the pair is found in the work folder.
mkdir "$work/heights"
cp "$work/blh_e" "$work/heights/hn_kron86"
kron86="$root/data/models/pl_gugik_geoid2011-PL-KRON86-NH.tif"
evrf2007="$root/data/models/pl_gugik_geoid2011-PL-EVRF2007-NH.tif"
ln -s "$kron86" "$evrf2007" "$work/heights/"

to89="+step +proj=cart +ellps=GRS80 +step +proj=molobadekas +convention=position_vector \
+x=0.0322 +y=0.0347 +z=0.0507 +rx=0.012689410880321368 +ry=-0.009908961292110509 \
+rz=-0.001538735454603339 +s=0.05102 +px=3696570.6268 +py=1297521.5559 +pz=5011111.0767 \
+step +inv +proj=cart +ellps=GRS80"
shift_by() { echo "+step +proj=vgridshift +grids=$work/model.gtx +multiplier=$1"; }

# measure LABEL COMMAND...: runs it three times and keeps, of the fastest run
# by wall time, "wall-seconds peak-kB" in $work/LABEL.time.
measure() {
  local label=$1
  shift
  for run in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/$label.$run" "$@" >/dev/null 2>&1
  done
  awk '{ if (NR == 1 || $1 < best) { best = $1; line = $1 " " $2 } } END { print line }' \
    "$work/$label".[123] >"$work/$label.time"
}

# job LABEL TASK FRAME FOLDER INPUT MULTIPLIER: both programs on one job.
job() {
  local label=$1 task=$2 frame=$3 folder=$4 input=$5 multiplier=$6
  measure "q$label" "$batch" --frame "$frame" --tasks "$task" "$folder"
  if [ "$frame" = 89 ]; then
    # shellcheck disable=SC2086
    measure "c$label" cct -d 4 -o "$work/cct.out" +proj=pipeline $(shift_by "$multiplier") $to89 "$input"
  else
    # shellcheck disable=SC2086
    measure "c$label" cct -d 4 -o "$work/cct.out" +proj=pipeline $(shift_by "$multiplier") "$input"
  fi
}

job 1_2000 1 2000 "$work" "$work/points.lonlat" 1
job 1_89 1 89 "$work" "$work/points.lonlat" 1
job 2_2000 2 2000 "$work" "$work/points.lonlath" -1
job 2_89 2 89 "$work" "$work/points.lonlath" -1
job 3_2000 3 2000 "$work" "$work/points.lonlath" 1
job 3_89 3 89 "$work" "$work/points.lonlath" 1
job 4_2000 4 2000 "$work/levelling" "$work/levelling/points.lonlat" 1
measure q6_2000 "$batch" --frame 2000 --tasks 6 "$work/heights"
measure c6_2000 cct -d 4 -o "$work/cct.out" +proj=pipeline \
  +step +proj=vgridshift +grids="$kron86" +multiplier=1 \
  +step +proj=vgridshift +grids="$evrf2007" +multiplier=-1 "$work/points.lonlath"

row() {  # row LABEL JOB
  read -r qw qk <"$work/q$2.time"
  read -r cw ck <"$work/c$2.time"
  awk -v l="$1" -v qw="$qw" -v cw="$cw" 'BEGIN {
    printf "| %-19s | %6.2f s | %5.2f s | %4s |\n", l, qw, cw,
           (qw > 0 ? sprintf("%.1f", cw / qw) : "-") }'
}
cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Machine: $(nproc) cores, ${cpu:-unknown processor}, $(uname -sm);" \
  "load average $load before the jobs"
echo "$count random points over the area (task 4: 100,000 points, 1,000,000 vectors);" \
  "best of three wall times"
echo
echo "| job                 | quavelor-batch | cct | cct / ours |"
echo "|---|---|---|---|"
row "task 1, PL-ETRF2000" 1_2000
row "task 1, PL-ETRF89" 1_89
row "task 2, PL-ETRF2000" 2_2000
row "task 2, PL-ETRF89" 2_89
row "task 3, PL-ETRF2000" 3_2000
row "task 3, PL-ETRF89" 3_89
row "task 4, PL-ETRF2000" 4_2000
row "task 6, either frame" 6_2000
echo
awk '{ if ($2 > most) most = $2 } END { printf "Peak memory of quavelor-batch: %.1f MB (the largest of the jobs)\n", most / 1024 }' \
  "$work"/q*.time
