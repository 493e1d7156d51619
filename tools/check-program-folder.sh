#!/usr/bin/env bash
# The program's folder that tools/program-folder.sh assembles from a build,
# checked: it holds the program, the official grids and the example inputs,
# and every file that one of its notes (*.md, *.txt) refers to.
#   tools/check-program-folder.sh BUILD_DIR
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/referred-files.sh
source "$tools/referred-files.sh"
build=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

bash "$tools/program-folder.sh" "$build" "$folder/Quavelor_5021RM"
folder=$folder/Quavelor_5021RM
status=0
for f in Quavelor_5021RM models-README.md \
    $(cd "$tools/../data/models" && echo *.tif) $(cd "$tools/../examples" && echo *); do
  [[ -f "$folder/$f" ]] || { echo "the program folder lacks $f"; status=1; }
done

referrals=0
for note in "$folder"/*.md "$folder"/*.txt; do
  [[ -f $note ]] || continue
  while read -r name; do
    [[ -n $name ]] || continue
    referrals=$((referrals + 1))
    [[ -f "$folder/$name" ]] ||
      { echo "$(basename "$note") refers to $name, which the program folder lacks"; status=1; }
  done < <(referred_files "$note")
done
# The models' README names the grids at least: a check that finds no name
# checks nothing.
((referrals >= 3)) || { echo "the notes refer to $referrals files: fewer than the grids"; status=1; }
((status == 0)) && echo "program folder: every file its notes refer to is there ($referrals)"
exit "$status"
