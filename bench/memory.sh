#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory and CPU time of corvina-cli's commands on big generated files,
# to show that memory stays flat and time grows linearly with the logbook:
# import (into an empty logbook and into one of as many lines), evaluate,
# list and add, at 1 000 000 and 3 000 000 records by default.
#
#   bench/memory.sh [SIZES...]
#
# Environment: WORK (default build/compare), BUILD (default build/release,
# configured with the release preset when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 3000000)
work=${WORK:-$root/build/compare}
build=${BUILD:-$root/build/release}

if [ ! -f "$build/build.ninja" ]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target corvina-cli corvina_measure >/dev/null
cli="$build/src/app/cli/corvina-cli"
measurer="$build/bench/corvina_measure"
mkdir -p "$work"

printf '%-40s %9s %10s %10s\n' operation records "cpu s" "peak MB"
run() { # name size command...
    local name=$1 n=$2 c w m
    shift 2
    if ! "$measurer" "$work/memory.txt" "$@"; then
        echo "failed: $* ($(head -c 300 "$work/memory.txt.err"))" >&2
    fi
    read -r c w m <"$work/memory.txt"
    printf '%-40s %9s %10.3f %10s\n' "$name" "$n" "$c" "$(((m + 512) / 1024))"
}

for n in "${sizes[@]}"; do
    lb="$work/logbook_$n.csv"
    adi="$work/adif_$n.adi"
    [ -f "$lb" ] || python3 bench/make_files.py logbook "$n" "$lb"
    [ -f "$adi" ] || python3 bench/make_files.py adif "$n" "$adi"
    data="$work/memory_$n"
    rm -rf "$data" && mkdir -p "$data" && cp data/p.dat "$data/"

    run "import into an empty logbook" "$n" "$cli" --data-dir "$data" import "$adi"
    cp "$lb" "$data/logbuch.csv"
    run "import into a logbook of as many lines" "$n" "$cli" --data-dir "$data" import "$adi"
    cp "$lb" "$data/logbuch.csv"
    run "evaluate home" "$n" "$cli" --data-dir "$data" evaluate --award home
    run "evaluate safe" "$n" "$cli" --data-dir "$data" evaluate --award safe
    run "list" "$n" "$cli" --data-dir "$data" list
    run "add one QSO" "$n" "$cli" --data-dir "$data" add --call DL9XYZ --date 01.05.2020 --utc 12:00 \
        --freq 14.074 --mode FT8
    rm -rf "$data"
done
