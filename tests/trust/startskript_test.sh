#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu's start script in an installed layout whose program only reports
# the folder it was started in: a prefix table the user has is never
# replaced, whatever the data directory is (a folder, a link to one, a table
# spelled in capitals); a data directory without one gets the shipped table.
#   startskript_test.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$work/prefix/bin" "$work/prefix/share/corvina"
cp "$source_dir/data/linux/corvina-start" "$work/prefix/bin/corvina-start"
printf '#!/bin/sh\npwd -P >"%s/gestartet_in"\n' "$work" >"$work/prefix/bin/corvina"
chmod +x "$work/prefix/bin/corvina-start" "$work/prefix/bin/corvina"
echo "GELIEFERT" >"$work/prefix/share/corvina/p.dat"

# start NAME DATA_DIR: runs the script with that data directory.
start() {
    rm -f "$work/gestartet_in"
    CORVINA_DATA_DIR=$2 "$work/prefix/bin/corvina-start" || fail "$1: the script failed"
    [ "$(cat "$work/gestartet_in")" = "$(cd "$2" && pwd -P)" ] || fail "$1: not started in the data directory"
}

# run_case NAME SETUP EXPECTED: SETUP prepares $work/case-NAME (the data directory
# to use, perhaps a link); EXPECTED is "name:content" of the table afterwards.
run_case() {
    name=$1
    data=$work/case-$name
    eval "$2"
    start "$name" "$data"
    file=${3%%:*}
    content=${3#*:}
    [ "$(cat "$data/$file")" = "$content" ] || fail "$name: $file holds $(cat "$data/$file")"
    count=$(find -H "$data" -maxdepth 1 -iname 'p.dat' | wc -l)
    [ "$count" -eq 1 ] || fail "$name: $count prefix tables"
}

run_case folder 'mkdir "$data"; echo MEINE >"$data/p.dat"' "p.dat:MEINE"
run_case link 'mkdir "$work/echt1"; echo MEINE >"$work/echt1/p.dat"; ln -s "$work/echt1" "$data"' "p.dat:MEINE"
run_case link-capitals 'mkdir "$work/echt2"; echo MEINE >"$work/echt2/P.DAT"; ln -s "$work/echt2" "$data"' "P.DAT:MEINE"
run_case link-to-link 'mkdir "$work/echt3"; echo MEINE >"$work/echt3/p.dat"; ln -s "$work/echt3" "$work/zwischen"; ln -s "$work/zwischen" "$data"' "p.dat:MEINE"
run_case fresh ':' "p.dat:GELIEFERT"
run_case empty-link 'mkdir "$work/echt4"; ln -s "$work/echt4" "$data"' "p.dat:GELIEFERT"
[ -f "$work/echt4/p.dat" ] || fail "empty-link: the table is not in the linked folder"
echo "startskript: all cases passed"
