#!/usr/bin/env bash
# The Debian package made from a build tree, checked without installing it:
#   tools/check-package-contents.sh BUILD_DIR
# Builds the .deb with cpack into BUILD_DIR/package-test, compares its file
# list with the expected one (the official grids in /usr/share/quavelor),
# finds in it every file the models' notes refer to, checks its
# dependencies, runs the packaged quavelor-batch on the packaged examples with
# the packaged model found in the package's data folder and nowhere else, and
# runs lintian when it is installed.
# Exit status 77 (skipped) when cpack's DEB tools are missing.
set -euo pipefail
build=$(realpath "$1")
out=$build/package-test
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
debs=("$out"/quavelor_*.deb)
deb=${debs[-1]}

expected=(
  ./usr/bin/Quavelor_5021RM
  ./usr/bin/quavelor-batch
  ./usr/bin/quavelor-eval
  ./usr/bin/quavelor-report
  ./usr/share/applications/quavelor.desktop
  ./usr/share/doc/quavelor/README.md
  ./usr/share/doc/quavelor/changelog.Debian.gz
  ./usr/share/doc/quavelor/copyright
  ./usr/share/doc/quavelor/docs/main_window.png
  ./usr/share/doc/quavelor/examples/bl
  ./usr/share/doc/quavelor/examples/blh.grs
  ./usr/share/doc/quavelor/examples/blh_e
  ./usr/share/doc/quavelor/examples/blh_n
  ./usr/share/doc/quavelor/examples/deltah.gps
  ./usr/share/doc/quavelor/examples/hn.rep
  ./usr/share/doc/quavelor/models/README.md
  ./usr/share/doc/quavelor/models/pl_gugik_README.txt
  ./usr/share/icons/hicolor/128x128/apps/quavelor.png
  ./usr/share/man/man1/Quavelor_5021RM.1.gz
  ./usr/share/man/man1/quavelor-batch.1.gz
  ./usr/share/man/man1/quavelor-eval.1.gz
  ./usr/share/man/man1/quavelor-report.1.gz
  ./usr/share/quavelor/pl_gugik_geoid2011-PL-EVRF2007-NH.tif
  ./usr/share/quavelor/pl_gugik_geoid2011-PL-KRON86-NH.tif
  ./usr/share/quavelor/pl_gugik_geoid2021-PL-EVRF2007-NH.tif
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$actual" != "$wanted" ]]; then
  echo "The package's files differ from the expected list (< package, > expected):"
  diff <(echo "$actual") <(echo "$wanted") || true
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libstdc++6 libc6; do
  [[ $depends == *"$lib "* ]] || { echo "Depends lacks $lib: $depends"; exit 1; }
done

# Every file that a note of the models refers to is in the package (the grids
# in the data folder, the notes beside each other).
root=$out/root
dpkg-deb -x "$deb" "$root"
# shellcheck source=tools/referred-files.sh
source "$(dirname "${BASH_SOURCE[0]}")/referred-files.sh"
for note in "$root/usr/share/doc/quavelor/models/"*; do
  while read -r name; do
    [[ -z $name || -n $(find "$root" -type f -name "$name" -print -quit) ]] ||
      { echo "$(basename "$note") refers to $name, which the package lacks"; exit 1; }
  done < <(referred_files "$note")
done

# The packaged command on the packaged examples, with the packaged model
# found in the package's data folder (standing in for /usr/share) and nowhere
# else: PL-geoid2021 and its PL-EVRF2007-NH heights, with no model copied by
# hand.
mkdir -p "$out/work"
cp "$root/usr/share/doc/quavelor/examples/"* "$out/work/"
env -u QUAVELOR_MODEL XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS="$root/usr/share" \
  "$root/usr/bin/quavelor-batch" --frame 2000 "$out/work" 2>"$out/batch.err" ||
  { cat "$out/batch.err"; exit 1; }
for f in bln blh_n.1 blh_e.1 deltah1 hn.wyr; do
  [[ -s $out/work/$f ]] || { echo "the packaged quavelor-batch wrote no $f"; exit 1; }
done
grep -q "model quasi-geoidy: PL-geoid2021 (2021), PL-EVRF2007-NH ($root/usr/share/quavelor/" \
  "$out/batch.err" || { echo "the packaged command did not take PL-geoid2021:"; cat "$out/batch.err"; exit 1; }
grep -q "PL-EVRF2007-NH z  PL-ETRF2000" "$out/work/blh_n.1" ||
  { echo "blh_n.1 does not name PL-EVRF2007-NH"; exit 1; }

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --fail-on error "$deb"
else
  echo "lintian is not installed: not run"
fi
echo "package $(basename "$deb"): files, dependencies and the packaged command as expected"
