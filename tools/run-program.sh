#!/usr/bin/env bash
# Assembles the program's folder and starts the program on the example data:
#   tools/run-program.sh RELEASE_BUILD_DIR PROGRAM_DIR
# What the folder gets is told in tools/program-folder.sh.  Without a display
# the batch command computes the example folder instead.
set -euo pipefail
release=$1
folder=$2

bash "$(dirname "${BASH_SOURCE[0]}")/program-folder.sh" "$release" "$folder"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Starting $folder/Quavelor_5021RM"
  exec "$folder/Quavelor_5021RM"
fi

echo "No display (DISPLAY and WAYLAND_DISPLAY are not set): the desktop program cannot start."
echo "Computing the example folder with: quavelor-batch --frame 2000 $folder"
status=0
"$release/cli/quavelor-batch" --frame 2000 "$folder" || status=$?
echo
results=()
for f in bln blh_n.1 blh_e.1 deltah1 hn.wyr; do
  [[ -f "$folder/$f" ]] && results+=("$folder/$f")
done
if [[ ${#results[@]} -eq 0 ]]; then
  echo "No result files were written in $folder."
else
  echo "The results are in $folder:"
  printf '  %s\n' "${results[@]}"
fi
# The adjusted normal heights of task 5, as UTF-8 for the terminal.
if [[ -f "$folder/hn.wyr" ]]; then
  echo
  echo "The adjusted normal heights ($folder/hn.wyr):"
  if iconv -f UTF-8 -t UTF-8 "$folder/hn.wyr" >/dev/null 2>&1; then
    cat "$folder/hn.wyr"
  else
    iconv -f WINDOWS-1250 -t UTF-8 "$folder/hn.wyr"
  fi | tr -d '\r' | sed -n '/PO WYRÓWNANIU/,/^$/p'
fi
exit "$status"
