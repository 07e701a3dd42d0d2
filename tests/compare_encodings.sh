#!/usr/bin/env bash
# Builds the programs in the other text encoding in a folder of its own, runs both builds over
# command lines that between them print every kind of text (each layout, the log file and its
# progress line, the usage text, the failures), and checks that the UTF-8 build writes exactly
# what the code page 932 build writes, converted to UTF-8: standard output, standard error, the
# log file and the exit status.
#     compare_encodings.sh SOURCE_DIR BUILD_DIR ENCODING OTHER_BUILD_DIR CXX_COMPILER
# ENCODING is that of the programs in BUILD_DIR, CP932 or UTF-8.
set -euo pipefail
source_dir=$1 build_dir=$2 encoding=$3 other_build_dir=$4 compiler=$5

case $encoding in
CP932) other_encoding=UTF-8 ;;
UTF-8) other_encoding=CP932 ;;
*) echo "unknown encoding $encoding"; exit 1 ;;
esac
cmake -S "$source_dir" -B "$other_build_dir" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Release -DDRAW_TEXT_ENCODING="$other_encoding" \
    -DDRAW_BUILD_TESTS=OFF -DDRAW_BUILD_BENCHMARKS=OFF \
    ${DRAW_CYCLE_TABLES:+-DDRAW_CYCLE_TABLES="$DRAW_CYCLE_TABLES"} >/dev/null
# As many jobs as there are processors, up to four: the machine runs the rest of the suite beside.
jobs=$(nproc)
((jobs <= 4)) || jobs=4
cmake --build "$other_build_dir" -j"$jobs" >/dev/null
declare -A programs_of=([$encoding]=$build_dir [$other_encoding]=$other_build_dir)

# Each case: where standard output goes (- for a file of its own), the program, its arguments.
# The folder each run starts in holds a link "full" to /dev/full, and no folder "missing".
cases=(
    "- drawone -s1 -w12 -m -i"
    "- drawtwo -s1 -w12 -l -t"
    "- drawone -s2 -w2000 -b"
    "- drawtwo -s1 -n50 -t"
    "- drawtwo -s2 -w2000 -l log.txt"
    "- drawone -p -s2 -w2000 -m -i ./log.txt"
    "- drawone -x"
    "- drawtwo -p -q"
    "- drawone -s1 -w3 missing/log.txt"
    "- drawtwo -p -s1 -w5 full"
    "/dev/full drawone -s1 -w5"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one case with one build's program in a folder of its own; leaves there "stdout",
# "stderr", "status" and any log file.
run_case() {
    local folder=$1 programs=$2 output=$3 program=$4
    shift 4
    mkdir -p "$folder"
    ln -s /dev/full "$folder/full"
    [ "$output" = - ] && output=$folder/stdout
    local status=0
    (cd "$folder" && "$programs/$program" "$@" >"$output" 2>stderr) || status=$?
    echo "$status" >"$folder/status"
    [ -e "$folder/stdout" ] || : >"$folder/stdout"
}

failures=0
index=0
for case in "${cases[@]}"; do
    read -r -a words <<<"$case"
    index=$((index + 1))
    for build in CP932 UTF-8; do
        run_case "$work/$index/$build" "${programs_of[$build]}" "${words[@]}"
    done
    # The converted form of every file the code page 932 build left, the link excepted.
    for file in $(cd "$work/$index/CP932" && find . -type f | sort); do
        iconv -f CP932 -t UTF-8 "$work/$index/CP932/$file" >"$work/$index/converted"
        if ! cmp -s "$work/$index/converted" "$work/$index/UTF-8/$file"; then
            printf '%s: %s differs; converted from CP932:\n' "${words[*]:1}" "${file#./}"
            od -c "$work/$index/converted"
            printf 'UTF-8 build:\n'
            od -c "$work/$index/UTF-8/$file"
            failures=$((failures + 1))
        fi
    done
    # Neither build may leave a file the other did not.
    if [ "$(cd "$work/$index/CP932" && find . | sort)" != "$(cd "$work/$index/UTF-8" && find . | sort)" ]; then
        printf '%s: the builds left different files\n' "${words[*]:1}"
        failures=$((failures + 1))
    fi
done
echo "${#cases[@]} command lines, $failures differences"
[ "$failures" -eq 0 ]
