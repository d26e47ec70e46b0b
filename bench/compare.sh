#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every command of corvina-cli against its floor, as whole processes in the
# same run, on generated logbooks and ADIF files of 10 000, 100 000 and
# 1 000 000 records. Prints one table: CPU seconds (median of the runs), the
# ratio to the floor and the peak memory.
#
#   bench/compare.sh [SIZES...]        default: 10000 100000 1000000
#
# CPU time is read per command by corvina_measure (to the microsecond).
# Environment: RUNS (default 3), WORK (default build/compare), BUILD
# (default build/release, configured with the release preset when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)
runs=${RUNS:-3}
work=${WORK:-$root/build/compare}
build=${BUILD:-$root/build/release}
# The start rows run the probe from inside a data directory: a relative
# build folder would no longer be found there.
case $build in /*) ;; *) build=$root/$build ;; esac
work=$(realpath -m "$work")

if [ ! -f "$build/build.ninja" ]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target corvina-cli corvina_floor corvina_measure corvina_start_probe >/dev/null
cli="$build/src/app/cli/corvina-cli"
floor="$build/bench/corvina_floor"
probe="$build/bench/corvina_start_probe"
measurer="$build/bench/corvina_measure"
mkdir -p "$work" "$work/config"
# The window program on the offscreen platform, with settings of its own (no
# data directory set: it takes the folder it starts in).
start_env=(env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config")

# measure CMD...: sets cpu (median user+system seconds), wall (median elapsed
# milliseconds) and mem (peak KB, largest). $prepare is run before each run,
# $collect after it (the command's error output is in $work/time.txt.err).
measure() {
    local times=() walls=() peak=0 c w m
    for ((r = 0; r < runs; r++)); do
        [ -n "${prepare:-}" ] && eval "$prepare"
        if ! "$measurer" "$work/time.txt" "$@"; then
            echo "failed: $* ($(head -c 300 "$work/time.txt.err"))" >&2
        fi
        [ -n "${collect:-}" ] && eval "$collect"
        read -r c w m <"$work/time.txt"
        times+=("$c")
        walls+=("$w")
        ((m > peak)) && peak=$m
    done
    cpu=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
    wall=$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
    mem=$peak
}

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

printf '%-44s %9s %10s %10s %8s %10s\n' operation records corvina floor ratio "peak MB"
# Seconds to three places; "-" stays.
fmt() { [ "$1" = "-" ] && echo - || awk -v s="$1" 'BEGIN { printf "%.3f", s }'; }
row() { # name size cpu floorcpu mem
    local ratio="-"
    if [ "$4" != "-" ]; then
        ratio=$(awk -v a="$3" -v b="$4" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }')
    fi
    printf '%-44s %9s %10s %10s %8s %10s\n' "$1" "$2" "$(fmt "$3")" "$(fmt "$4")" "$ratio" "$((($5 + 512) / 1024))"
}

for n in "${sizes[@]}"; do
    lb="$work/logbook_$n.csv"
    adi="$work/adif_$n.adi"
    [ -f "$lb" ] || python3 bench/make_files.py logbook "$n" "$lb"
    [ -f "$adi" ] || python3 bench/make_files.py adif "$n" "$adi"
    data="$work/data_$n"
    rm -rf "$data" && mkdir -p "$data" && cp data/p.dat "$data/"

    # Import into an empty logbook, against finding every <EOR>.
    prepare="rm -f '$data/logbuch.csv' '$data/logbuch.csv.bak'"
    measure "$cli" --data-dir "$data" import "$adi"; c=$cpu m=$mem
    prepare=""
    measure "$floor" eor "$adi"; row "import into an empty logbook" "$n" "$c" "$cpu" "$m"

    # Import into a logbook of as many lines, against the same plus a copy of it.
    prepare="cp '$lb' '$data/logbuch.csv'"
    measure "$cli" --data-dir "$data" import "$adi"; c=$cpu m=$mem
    prepare=""
    measure "$floor" eor "$adi" "$lb"; f=$cpu
    row "import into a logbook of as many lines" "$n" "$c" "$f" "$m"

    # The usual case: a logbook this program wrote, sorted, with its kept
    # state current. The program makes it once, outside the timing, by
    # importing one record it does not take (the rewrite sorts the logbook
    # and keeps its state). Each run starts from a hard link to that file, so
    # the stamp the state names stays the file's own.
    sorted="$work/sorted_$n"
    printf '%s\r\n' "Generated for compare.sh" "<ADIF_VER:5>3.1.0 <EOH>" \
        "<CALL:6>DL0ABC <QSO_DATE:8>20200101 <TIME_ON:6>120000 <MODE:2>CW <FREQ:5>7.000 <EOR>" \
        >"$work/outside.adi"
    cp "$lb" "$data/logbuch.csv"
    "$cli" --data-dir "$data" import "$work/outside.adi" >/dev/null
    ln -f "$data/logbuch.csv" "$sorted.csv"
    cp "$data/logbuchstand.txt" "$sorted.stand"
    prepare="ln -f '$sorted.csv' '$data/logbuch.csv' && cp '$sorted.stand' '$data/logbuchstand.txt'"
    measure "$cli" --data-dir "$data" import "$adi"
    prepare=""
    row "import into a sorted logbook with its state" "$n" "$cpu" "$f" "$mem"

    rm -f "$data/logbuch.csv" && cp "$lb" "$data/logbuch.csv"
    measure "$floor" split "$lb"; f=$cpu
    measure "$cli" --data-dir "$data" evaluate --award home; row "evaluate home" "$n" "$cpu" "$f" "$mem"
    measure "$cli" --data-dir "$data" evaluate --award safe; row "evaluate safe" "$n" "$cpu" "$f" "$mem"

    measure "$floor" cut "$lb"; f=$cpu
    measure "$cli" --data-dir "$data" list; row "list" "$n" "$cpu" "$f" "$mem"

    # One QSO added as the entry screen saves it (store and evaluation), the
    # logbook's state kept by the evaluations above. The goal is elapsed time
    # (the write is synced), so that is printed too.
    measure "$cli" --data-dir "$data" add --call DL9XYZ --date 01.05.2020 --utc 12:00 --freq 14.074 --mode FT8
    row "add one QSO (whole process), $wall ms elapsed" "$n" "$cpu" "-" "$mem"
    # Start to the entry screen (first paint of the call field) against a
    # minimal Qt window shown the same way. The program waits a fixed 100 ms
    # after its first show before it builds the screens, so elapsed time is
    # printed for both.
    measure "${start_env[@]}" "$probe" minimal; f=$cpu fw=$wall
    measure "${start_env[@]}" env -C "$data" "$probe" corvina
    row "start to the entry screen, $wall ms vs $fw ms" "$n" "$cpu" "$f" "$mem"
    # The longest the window's thread did not come round to a 5 ms heartbeat:
    # from the first paint until the start's award summary is shown, and
    # around one QSO saved by F12 after it (elapsed milliseconds, medians).
    stall_start=() stall_save=()
    prepare="cp '$lb' '$data/logbuch.csv'"
    collect='stall_start+=("$(awk '"'"'$1 == "start" { print $2 }'"'"' "$work/time.txt.err")")
             stall_save+=("$(awk '"'"'$1 == "save" { print $2 }'"'"' "$work/time.txt.err")")'
    measure "${start_env[@]}" env -C "$data" "$probe" stall save
    prepare="" collect=""
    row "longest stall, start $(median "${stall_start[@]}") / save $(median "${stall_save[@]}") ms" \
        "$n" "$cpu" "-" "$mem"
    rm -rf "$data" "$sorted.csv" "$sorted.stand"
done
