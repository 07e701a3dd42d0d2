#!/usr/bin/env bash
# drawstat must never be the slow part of a pipeline: this times drawone writing LINES list lines
# with -m and -i to a file and drawstat reading that file back, in turns, ROUNDS times each, and
# prints every pair and the ratio of the medians (drawstat's time over drawone's; at most 1 is the
# aim). The machine's other work shows in the spread: repeat rather than trust one run.
#     bench/drawstat_speed.sh BUILD_DIR [LINES] [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
lines=${2:-10000000}
rounds=${3:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Wall-clock seconds of one command, from bash's own timer.
seconds() {
    local TIMEFORMAT=%R
    { time "$@" >/dev/null 2>&1; } 2>&1
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

writes=() reads=()
printf '%-8s %12s %12s %8s\n' round drawone drawstat ratio
for round in $(seq "$rounds"); do
    write=$(seconds "$build/drawone" -p -m -i -s1 -w"$lines" log.txt)
    read=$(seconds "$build/drawstat" log.txt)
    writes+=("$write") reads+=("$read")
    printf '%-8s %12s %12s %8s\n' "$round" "$write" "$read" "$(ratio "$read" "$write")"
done
write=$(printf '%s\n' "${writes[@]}" | median)
read=$(printf '%s\n' "${reads[@]}" | median)
printf '%-8s %12s %12s %8s\n' median "$write" "$read" "$(ratio "$read" "$write")"
