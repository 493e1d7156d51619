#!/usr/bin/env bash
# Assembles the program's folder from a build:
#   tools/program-folder.sh BUILD_DIR PROGRAM_DIR
# The folder gets the program, the official quasi-geoid grids with their
# notes (licence and credit): our README of data/models as models-README.md
# and every note it refers to under its own name (pl_gugik_README.txt, the
# note of the grids' source); and the example inputs.  Grids and examples are
# copied only when not there yet, so that the user's edits stay; a model file
# the user put there stays, and so does quavelor_5021RM.bin, which the
# program then prefers.  The notes are ours: they are copied every time.  The
# source tree is the one this script stands in, wherever it is called from.
set -euo pipefail
build=$1
folder=$2
source_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
models=$source_tree/data/models

mkdir -p "$folder"
cp "$build/ui/Quavelor_5021RM" "$folder/"
for grid in "$models"/*.tif; do
  if [[ ! -f "$folder/$(basename "$grid")" ]]; then cp "$grid" "$folder/"; fi
done
cp "$models/README.md" "$folder/models-README.md"
cp "$models"/*.txt "$folder/"
for f in "$source_tree"/examples/*; do
  if [[ -f "$f" && ! -e "$folder/$(basename "$f")" ]]; then cp "$f" "$folder/"; fi
done
