#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package where users install it: builds the release
# package, checks it with lintian, desktop-file-validate and appstreamcli,
# builds a minimal Debian 12 root with debootstrap, installs the package
# there with apt (which pulls in its dependencies from the archive) and
# starts both programs inside: the windows program on the offscreen
# platform, corvina-cli with --version and an import of an ADIF file.
#
#   tools/debian-install-test.sh [--deb FILE] [--mirror URL] [--keep]
#
# Needs root (debootstrap, chroot, mount) and the Debian archive. Downloads
# are kept in /var/cache/corvina-install, so a second run is quicker.
# --keep leaves the root in place and prints where it is.
set -euo pipefail

cd "$(dirname "$0")/.."
repo=$(pwd)
deb=
mirror=http://deb.debian.org/debian
keep=0
while (($#)); do
    case "$1" in
    --deb) deb=$(readlink -f "$2"); shift 2 ;;
    --mirror) mirror=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--deb FILE] [--mirror URL] [--keep]" >&2; exit 2 ;;
    esac
done

[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot, mount)" >&2; exit 2; }
for tool in debootstrap lintian desktop-file-validate appstreamcli dpkg-deb cpack; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (apt-get install debootstrap lintian desktop-file-utils appstream)" >&2; exit 2; }
done

work=$(mktemp -d /var/tmp/corvina-install.XXXXXX)
root=$work/root
cleanup() {
    # Unmount before anything is removed, so nothing of the host is deleted.
    for m in "$root/var/cache/apt/archives" "$root/dev/pts" "$root/dev" "$root/proc"; do
        mountpoint -q "$m" 2>/dev/null && umount -l "$m"
    done
    if ((keep)); then
        echo "root kept in $root"
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT INT TERM

step() { echo "== $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -z "$deb" ]; then
    step "building the release package"
    # The release preset without tests and benchmarks, in a folder of its
    # own: the package holds the programs only.
    cmake --preset release -B build/package -DCORVINA_BUILD_TESTS=OFF -DCORVINA_BUILD_BENCHMARKS=OFF \
        >"$work/build.log" 2>&1 && cmake --build build/package >>"$work/build.log" 2>&1 ||
        { tail -n 40 "$work/build.log" >&2; fail "build"; }
    (cd build/package && cpack -G DEB -B "$work/pk") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
    deb=$(ls "$work"/pk/corvina_*.deb)
fi
echo "package: $deb"

step "lintian"
# Errors fail the run; warnings are listed for the reader.
lintian --no-tag-display-limit "$deb" | tee "$work/lintian.log" || true
if grep -q '^E:' "$work/lintian.log"; then
    fail "lintian reports errors"
fi
echo "lintian: $(grep -c '^E:' "$work/lintian.log") errors, $(grep -c '^W:' "$work/lintian.log") warnings"

step "desktop file and metainfo"
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/de.velmora.corvina.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/de.velmora.corvina.metainfo.xml" || fail "appstreamcli validate"

step "minimal Debian 12 root"
cache=/var/cache/corvina-install
mkdir -p "$cache/debootstrap" "$cache/apt/partial"
debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || { tail -n 40 "$work/debootstrap.log" >&2; fail "debootstrap"; }
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --bind "$cache/apt" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "apt install of the package"
cp "$deb" "$root/tmp/corvina.deb"
in_root apt-get update -q >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get update"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/corvina.deb >>"$work/apt.log" 2>&1 ||
    { tail -n 40 "$work/apt.log" >&2; fail "apt-get install"; }
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' corvina

step "corvina-cli --version"
version=$(in_root corvina-cli --version) || fail "corvina-cli --version"
echo "$version"
[[ "$version" == "corvina-cli "* ]] || fail "unexpected version text: $version"

step "corvina-cli import"
fixture=sa6mwa-logs__miscellaneous-sa6mwa.adif
mkdir -p "$root/root/daten"
cp "$repo/tests/data/adif/$fixture" "$root/tmp/$fixture"
cp "$root/usr/share/corvina/p.dat" "$root/root/daten/p.dat"
in_root corvina-cli --data-dir /root/daten import "/tmp/$fixture" | tee "$work/import.log" || fail "corvina-cli import"
grep -q '^Import beendet' "$work/import.log" || fail "the import did not finish"
lines=$(wc -l <"$root/root/daten/logbuch.csv")
[ "$lines" -gt 0 ] || fail "the import wrote no QSO"
echo "logbook: $lines QSOs"
in_root corvina-cli --data-dir /root/daten list | sed -n 1,3p

step "corvina on the offscreen platform"
code=0
in_root env QT_QPA_PLATFORM=offscreen timeout 5 corvina-start >"$work/corvina.log" 2>&1 || code=$?
# Still running when the time was up: it came up and waited for the user.
[ "$code" -eq 124 ] || { cat "$work/corvina.log" >&2; fail "corvina ended by itself with code $code"; }
[ -f "$root/root/.local/share/Corvina/p.dat" ] || fail "corvina-start placed no prefix table in the data folder"
echo "corvina ran until stopped (log: $(wc -l <"$work/corvina.log") lines)"

echo "install test ok: $(basename "$deb") in Debian $(cat "$root/etc/debian_version")"
