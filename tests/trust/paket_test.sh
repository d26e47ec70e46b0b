#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a built tree, checks what it holds and
# starts the program from it the way the menu entry does.
#   paket_test.sh BUILD_DIR
set -eu
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build_dir" && cpack -G DEB -B "$work/pk" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/pk/corvina_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libc6; do
    case "$depends" in *"$lib "*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = hamradio ] || fail "section"

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/corvina usr/bin/corvina-cli usr/bin/corvina-start usr/share/corvina/p.dat \
    usr/share/icons/hicolor/scalable/apps/corvina.svg usr/share/applications/de.velmora.corvina.desktop \
    usr/share/metainfo/de.velmora.corvina.metainfo.xml; do
    [ -f "$root/$f" ] || fail "missing $f"
done
[ -x "$root/usr/bin/corvina-start" ] || fail "corvina-start is not executable"

desktop=$root/usr/share/applications/de.velmora.corvina.desktop
desktop-file-validate "$desktop" || fail "desktop file"
grep -qx 'Exec=corvina-start' "$desktop" || fail "menu entry does not start corvina-start"
grep -qx 'Icon=corvina' "$desktop" || fail "menu entry icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/de.velmora.corvina.metainfo.xml" || fail "metainfo"

# The menu starts the program in the user's data folder with the shipped prefix table.
home=$work/home
mkdir -p "$home"
start() {
    code=0
    env -u XDG_DATA_HOME -u CORVINA_DATA_DIR HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
        timeout "$1" "$root/usr/bin/corvina-start" >"$work/start.log" 2>&1 || code=$?
    # Still running when the time was up: it came up and waited for the user.
    [ "$code" -eq 124 ] || { cat "$work/start.log" >&2; fail "the program ended by itself with $code"; }
}
start 3
data=$home/.local/share/Corvina
cmp -s "$data/p.dat" "$root/usr/share/corvina/p.dat" || fail "no prefix table in $data"
# A table the user already has (in any letter case) is kept.
rm "$data/p.dat"
echo "DL DL" >"$data/P.DAT"
start 2
[ ! -e "$data/p.dat" ] || fail "a second prefix table was placed beside the user's"
[ "$(cat "$data/P.DAT")" = "DL DL" ] || fail "the user's prefix table was replaced"

"$root/usr/bin/corvina-cli" --version | grep -q '^corvina-cli ' || fail "corvina-cli --version"
echo "package ok: $(basename "$deb")"
