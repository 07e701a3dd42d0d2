#!/usr/bin/env bash
# Builds a fuzz target (the command-line one unless TARGET is given) with clang in BUILD_DIR, in
# the text encoding ENCODING of the build that runs it, and runs it over its corpus for a bounded
# number of inputs. Exits with SKIPPED_STATUS, saying why on a line "skipped: REASON", when clang
# or its libFuzzer runtime is missing, unless DRAW_FUZZ_REQUIRED is set, as CI does, so that a
# missing tool cannot pass.
#     run_fuzz.sh SOURCE_DIR BUILD_DIR SKIPPED_STATUS ENCODING [TARGET CORPUS_DIR]
# DRAW_FUZZ_RUNS overrides the number of inputs (default 20000).
set -euo pipefail
source_dir=$1
build_dir=$2
skipped_status=$3
encoding=$4
target=${5:-command_line_fuzz}
corpus=${6:-$source_dir/tests/fuzz/corpus}
runs=${DRAW_FUZZ_RUNS:-20000}

skip() {
    if [[ -n ${DRAW_FUZZ_REQUIRED:-} ]]; then
        echo "$target: $1, and DRAW_FUZZ_REQUIRED is set"
        exit 1
    fi
    echo "skipped: $1"
    exit "$skipped_status"
}

clang=$(command -v clang++ || command -v clang++-14 || true)
[[ -n $clang ]] || skip "no clang++ on PATH (Debian packages clang-14 and libclang-rt-14-dev)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
    >"$scratch/probe.cc"
"$clang" -fsanitize=fuzzer "$scratch/probe.cc" -o "$scratch/probe" 2>"$scratch/probe.log" ||
    skip "$clang cannot link libFuzzer ($(head -n1 "$scratch/probe.log"); Debian package libclang-rt-14-dev)"

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER="$clang" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAW_FUZZ=ON -DDRAW_BUILD_TESTS=OFF \
    -DDRAW_TEXT_ENCODING="$encoding" \
    ${DRAW_CYCLE_TABLES:+-DDRAW_CYCLE_TABLES="$DRAW_CYCLE_TABLES"} >/dev/null
# As many jobs as there are processors, up to four: the machine runs the rest of the suite beside.
jobs=$(nproc)
((jobs <= 4)) || jobs=4
cmake --build "$build_dir" --target "$target" -j"$jobs"

# New inputs go to the scratch folder: the corpus in the repository is only read. The seed is
# fixed so that a run finds the same things every time. An input that fails is kept in the build
# folder. libFuzzer ends a failed run with 77 unless told otherwise, which CTest would take for a
# skip.
mkdir "$scratch/found"
export ASAN_OPTIONS=halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build_dir/tests/fuzz/$target" -runs="$runs" -seed=1 -timeout=10 \
    -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix="$build_dir/" -print_final_stats=1 \
    "$scratch/found" "$corpus"
