#!/usr/bin/env bash
# The package on a fresh Debian 12:
#   tools/package-check.sh PACKAGE_BUILD_DIR
# Makes a minimal Debian 12 with debootstrap in PACKAGE_BUILD_DIR/debian12
# (once; later checks reuse it), installs the .deb there with apt-get, computes
# the example data with quavelor-batch as an ordinary user with the official
# model the package installs (none copied by hand), shows the manual page,
# removes the package with
# dpkg -r and checks that none of its files is left.  Needs root, debootstrap
# and the network.
set -euo pipefail
build=$(realpath "$1")
root=$build/debian12
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
debs=("$build"/quavelor_*.deb)
deb=${debs[-1]}
[[ -f $deb ]] || { echo "package-check: no quavelor_*.deb in $build (make package first)"; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "package-check: must run as root (debootstrap, chroot)"; exit 1; }

if [[ ! -x $root/usr/bin/apt-get ]]; then
  echo "== debootstrap bookworm into $root"
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq man-db >/dev/null
in_root dpkg -r quavelor >/dev/null 2>&1 || true
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$deb")"
in_root dpkg -L quavelor >"$build/package-check-files.txt"

echo "== quavelor-batch --frame 2000 ~/pomiary, the model the package installs"
in_root id surveyor >/dev/null 2>&1 || in_root useradd -m surveyor
home=$root/home/surveyor
mkdir -p "$home/pomiary"
rm -rf "$home/.local/share/quavelor"
rm -f "$home/pomiary/"*
cp "$root/usr/share/doc/quavelor/examples/"* "$home/pomiary/"
in_root chown -R surveyor:surveyor /home/surveyor
uid=$(in_root id -u surveyor)
gid=$(in_root id -g surveyor)
as_user() { chroot --userspec="$uid:$gid" "$root" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/home/surveyor "$@"; }
as_user quavelor-batch --frame 2000 /home/surveyor/pomiary 2>"$build/package-check-batch.err"
cat "$build/package-check-batch.err"
for f in bln blh_n.1 blh_e.1 deltah1 hn.wyr; do
  [[ -s $home/pomiary/$f ]] || { echo "package-check: no result file $f"; exit 1; }
done
grep -q "PL-geoid2021 (2021), PL-EVRF2007-NH (/usr/share/quavelor/" "$build/package-check-batch.err" ||
  { echo "package-check: not computed with the installed PL-geoid2021"; exit 1; }
head -n 2 "$home/pomiary/bln" "$home/pomiary/blh_n.1"

echo "== quavelor-eval, the same model"
answer=$(printf 'P1 52:15:30.12 21:00:45\n' | as_user quavelor-eval --name --deflection)
echo "$answer"
[[ $answer == "P1 "* ]] || { echo "package-check: quavelor-eval gave no answer"; exit 1; }

echo "== man quavelor-batch"
as_user env MANPAGER=cat MANWIDTH=80 man quavelor-batch | head -n 25

echo "== dpkg -r quavelor"
in_root dpkg -r quavelor
left=0
while read -r path; do
  [[ $path == /. ]] && continue
  if [[ -e $root$path && ! -d $root$path ]]; then echo "left behind: $path"; left=1; fi
done <"$build/package-check-files.txt"
for d in /usr/share/doc/quavelor /usr/share/quavelor; do
  [[ -e $root$d ]] && { echo "left behind: $d"; left=1; }
done
[[ $left -eq 0 ]] || exit 1
echo "package-check: installed, computed, manual page shown, removed without a trace"
