#!/usr/bin/env bash
# skip_reasons.sh over a ctest log of seven entries: two GoogleTest skips, one of them with the
# parameter GoogleTest names after the test, a script's skip, a script that failed though it
# printed a skip line, and three that passed. Only the three skips are listed, each with its
# reason.
#     skip_reasons_test.sh SCRIPT LOG
set -euo pipefail
script=$1 log=$2

expected=$(printf '%s\n' \
    'Why they were skipped:' \
    $'\tStatPlot.ValidatesAgainstTheSvgSchema: xmllint is not installed (Debian package libxml2-utils)' \
    $'\tEveryKernel/SpinKernelTest.StopsOnTheLastSpinOfALongBudget/avx512: this processor cannot run the kernel' \
    $'\tdebian_package: the package is made from the UTF-8 build only')
actual=$(bash "$script" "$log")
if [ "$actual" != "$expected" ]; then
    printf 'printed:\n%s\nexpected:\n%s\n' "$actual" "$expected"
    exit 1
fi
