#!/usr/bin/env bash
# Naming and pooling many runs must stay linear in the files and the hits. This times drawstat on
#  - FILES files of 2,000 hits of drawone, one a seed from 1 on, and
#  - 100 windows of 20,000 hits that overlap: the runs of the 100 seeds whose places on the cycle
#    come first after seed 1's,
# in turns with --no-replay on the same files and with drawone -b spinning as many hits as the
# files hold, ROUNDS times each, and prints every round and the medians, with drawstat's time
# over its bound: 4 times --no-replay's time plus the spinning's (at most 1 is the aim). The
# machine's other work shows in the spread: repeat rather than trust one run.
#     bench/drawstat_many_files.sh BUILD_DIR [FILES] [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
files=${2:-10000}
rounds=${3:-5}
hits_per_file=2000
windows=100
hits_per_window=20000
# No command here runs for long; a stuck one is stopped rather than left to fill the disk.
bound=600

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

seconds() {
    local TIMEFORMAT=%R
    { time timeout "$bound" "$@" >/dev/null 2>&1; } 2>&1
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The seeds whose own states come first after seed 1's as the generator steps on: the places
# where their runs begin, inside the run from seed 1.
seeds_after_seed_one() {
    awk -v wanted="$1" 'BEGIN {
        state = 1
        while (found < wanted) {
            state = (state * 214013 + 2531011) % 4294967296
            low = state % 2147483648
            if (low < 65536 && low != 1) { print low; ++found }
        }
    }'
}

mkdir many overlapping
for seed in $(seq "$files"); do
    timeout "$bound" "$build/drawone" -p -s"$seed" -w"$hits_per_file" many/"$seed".txt 2>/dev/null
done
for seed in $(seeds_after_seed_one "$windows"); do
    timeout "$bound" "$build/drawone" -p -s"$seed" -w"$hits_per_window" overlapping/"$seed".txt 2>/dev/null
done

# drawstat's time N over its bound, from --no-replay's time P and the spinning's S.
ratio() {
    awk -v n="$1" -v p="$2" -v s="$3" 'BEGIN { printf "%.2f", n / (4 * p + s) }'
}

# One case: drawstat on the folder's files against --no-replay and against the spinning.
time_case() {
    local name=$1 folder=$2 hits=$3
    local plain=() named=() spun=()
    local paths=("$folder"/*.txt)
    printf '%s: %d files, %d hits\n' "$name" "${#paths[@]}" "$hits"
    printf '%-8s %12s %12s %12s %12s\n' round no-replay replay spinning ratio
    for round in $(seq "$rounds"); do
        local p n s
        p=$(seconds "$build/drawstat" --no-replay "${paths[@]}")
        n=$(seconds "$build/drawstat" "${paths[@]}")
        s=$(seconds "$build/drawone" -p -b -s1 -w"$hits")
        plain+=("$p") named+=("$n") spun+=("$s")
        printf '%-8s %12s %12s %12s %12s\n' "$round" "$p" "$n" "$s" \
            "$(ratio "$n" "$p" "$s")"
    done
    p=$(printf '%s\n' "${plain[@]}" | median)
    n=$(printf '%s\n' "${named[@]}" | median)
    s=$(printf '%s\n' "${spun[@]}" | median)
    printf '%-8s %12s %12s %12s %12s\n\n' median "$p" "$n" "$s" \
        "$(ratio "$n" "$p" "$s")"
}

time_case "files of different seeds" many $((files * hits_per_file))
time_case "overlapping windows" overlapping $((windows * hits_per_window))
