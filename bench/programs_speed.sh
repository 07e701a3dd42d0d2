#!/usr/bin/env bash
# Times the whole programs against draw_plain, the same program written the straightforward way,
# in alternating pairs on one processor, PAIRS pairs a command, and prints for each command how
# many times as fast the program ran: the median of the pairs' ratios (draw_plain's time over the
# program's), of processor time and of elapsed time, with the least and the most. The machine's
# other work shows in the spread. The output goes to /dev/null; the test suite checks that both
# print the same.
#     bench/programs_speed.sh BUILD_DIR [CPU] [PAIRS]
set -euo pipefail
build=$(cd "$1" && pwd)
cpu=${2:-0}
pairs=${3:-11}

# Each: the edition, as draw_plain names it, and the arguments.
commands=(
    "one -p -b -s1 -w5000000"
    "two -p -b -s1 -w5000000"
    "one -p -m -i -s1 -w5000000"
    "two -p -m -i -s1 -w5000000"
)

# Prints the elapsed and the processor seconds of one command on the chosen processor.
seconds() {
    local TIMEFORMAT='%R %U %S' times
    times=$({ time taskset -c "$cpu" "$@" >/dev/null 2>&1; } 2>&1)
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' <<<"$times"
}

# "median (least-most)" of the numbers on standard input, one a line.
spread() {
    sort -g | awk '{ v[NR] = $1 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.2fx (%.2fx-%.2fx)", m, v[1], v[NR] }'
}

printf 'On processor %s, %s pairs a command: how many times as fast as draw_plain\n\n' \
    "$cpu" "$pairs"
printf '%-32s %-22s %s\n' command "processor time" "elapsed time"
for command in "${commands[@]}"; do
    read -r edition arguments <<<"$command"
    elapsed_ratios=() processor_ratios=()
    for _ in $(seq "$pairs"); do
        read -r plain_elapsed plain_processor < <(seconds "$build/tests/support/draw_plain" $command)
        read -r elapsed processor < <(seconds "$build/draw$edition" $arguments)
        elapsed_ratios+=("$(awk -v a="$plain_elapsed" -v b="$elapsed" 'BEGIN { print a / b }')")
        processor_ratios+=("$(awk -v a="$plain_processor" -v b="$processor" 'BEGIN { print a / b }')")
    done
    printf '%-32s %-22s %s\n' "draw$edition $arguments" \
        "$(printf '%s\n' "${processor_ratios[@]}" | spread)" \
        "$(printf '%s\n' "${elapsed_ratios[@]}" | spread)"
done
