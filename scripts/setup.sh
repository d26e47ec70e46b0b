#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Corvina, builds it, and then
#   run   starts the program on the user's data directory,
#   test  checks format and clang-tidy, runs the whole test suite (warnings
#         as errors, then once more under AddressSanitizer and
#         UndefinedBehaviorSanitizer),
#   build only builds.
set -euo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)
mode=${1:-build}

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    libquazip1-qt6-dev zlib1g-dev
    libbenchmark-dev
    hamradio-files
    clang libclang-rt-14-dev clang-format clang-tidy
    python3 time
    xvfb xauth fonts-dejavu-core
    dpkg-dev file
    appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    if [ "$(id -u)" -eq 0 ]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Corvina needs these Debian packages. Please run as root:" >&2
        echo "  apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

build() {
    local preset=$1
    cmake --preset "$preset"
    cmake --build --preset "$preset"
}

# The program reads its data from the data directory; a fresh one gets the
# shipped prefix table, never replacing a copy the user already has.
prepare_data_dir() {
    local dir=$1
    mkdir -p "$dir"
    [ -f "$root/data/p.dat" ] || return 0
    # File names in the data directory are matched without regard to case.
    local existing
    # -H: a data directory that is a link is searched where it leads.
    existing=$(find -H "$dir" -maxdepth 1 -iname 'p.dat' -print -quit)
    if [ -z "$existing" ]; then
        cp -n "$root/data/p.dat" "$dir/p.dat"
    fi
}

# The libFuzzer targets, each for a few seconds from the ADIF fixtures: a
# smoke test that they build and find nothing at once (fuzz/README.md tells
# how to run them for long).
fuzz_smoke() {
    local targets=(fuzz_csvfield fuzz_mask fuzz_dates fuzz_adifrecord fuzz_adifimport fuzz_logbuch fuzz_pdat
        fuzz_awarddefinition)
    cmake --preset fuzz
    cmake --build --preset fuzz --target "${targets[@]}"
    local corpus
    corpus=$(mktemp -d)
    for t in "${targets[@]}"; do
        mkdir -p "$corpus/$t"
        echo "fuzz smoke: $t"
        # Targets with seeds of their own (logbook, prefix table, award
        # definitions) start from those, the others from the ADIF fixtures.
        local seeds="$root/fuzz/seeds/$t"
        [ -d "$seeds" ] || seeds="$root/tests/data/adif"
        # The memory limit leaves room for AddressSanitizer's quarantine
        # (about 250 MB after a few seconds of any target); the targets' own
        # peaks are measured in fuzz/README.md.
        "$root/build/fuzz/fuzz/$t" -max_total_time=6 -max_len=4096 -rss_limit_mb=1024 -print_final_stats=0 \
            "$corpus/$t" "$seeds" >"$corpus/$t.log" 2>&1 ||
            { tail -n 40 "$corpus/$t.log" >&2; rm -rf "$corpus"; return 1; }
    done
    rm -rf "$corpus"
}

case "$mode" in
build)
    build release
    ;;
run)
    build release
    data_dir=${CORVINA_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Corvina}
    prepare_data_dir "$data_dir"
    cd "$data_dir"
    exec "$root/build/release/src/app/corvina" "${@:2}"
    ;;
test)
    if [ -n "$(git ls-files '*.cpp' '*.h')" ]; then
        git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    fi
    build ci
    # clang-tidy reads the ci build's compile commands and the sources Qt's
    # tools generated in it.
    scripts/clang-tidy.sh build/ci
    ctest --preset ci -j2
    fuzz_smoke
    build asan
    ctest --preset asan -j2
    ;;
*)
    echo "usage: scripts/setup.sh [build|run|test]" >&2
    exit 2
    ;;
esac
