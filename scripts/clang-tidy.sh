#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (checks in .clang-tidy) over the project's own sources, on
# the compile commands of a built tree (the ci preset writes them).
#
#   scripts/clang-tidy.sh BUILD_DIR [FILE...]
#
# Without files the program's sources in src are checked, with the project
# headers they include; with files only those (e.g. the files a change
# touches). Tests, benchmarks and tools are left out to keep CI's run short
# (about ten seconds of CPU per file).
set -euo pipefail

cd "$(dirname "$0")/.."
build_dir=${1:?usage: scripts/clang-tidy.sh BUILD_DIR [FILE...]}
shift
[ -f "$build_dir/compile_commands.json" ] || {
    echo "clang-tidy: $build_dir/compile_commands.json is missing (configure with the ci preset)" >&2
    exit 2
}

if (($#)); then
    files=("$@")
else
    mapfile -t files < <(git ls-files 'src/*.cpp')
fi
# Only files the build compiles have flags to check them with (the fuzz
# targets, for one, are built by the fuzz preset only).
mapfile -t compiled < <(python3 -c 'import json, sys
for entry in json.load(open(sys.argv[1])):
    print(entry["file"])' "$build_dir/compile_commands.json")
declare -A in_build=()
for f in "${compiled[@]}"; do
    # A file the build lists but that is gone (moved since the configure) has no key.
    key=$(readlink -f "$f" || true)
    [ -n "$key" ] && in_build[$key]=1
done
selected=()
for f in "${files[@]}"; do
    case "$f" in
    *.cpp) [ -n "${in_build[$(readlink -f "$f")]:-}" ] && selected+=("$f") ;;
    esac
done
((${#selected[@]})) || { echo "clang-tidy: nothing to check"; exit 0; }

# The build uses gcc; clang does not know some of its warning options.
echo "clang-tidy: ${#selected[@]} files"
printf '%s\0' "${selected[@]}" |
    xargs -0 -n 4 -P "${CLANG_TIDY_JOBS:-$(nproc)}" \
        clang-tidy -p "$build_dir" --quiet --extra-arg=-Wno-unknown-warning-option
