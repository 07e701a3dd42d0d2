#!/usr/bin/env bash
# Prints why each entry that the last ctest run skipped was skipped, below ctest's own summary,
# which names them only. ctest runs this after the tests (CTestCustom.cmake in the build folder)
# and logs a skipped entry as one that did not fail, so a skip is known by what the entry
# printed: a line "skipped: REASON" from the suite's scripts, which then exit 77, or GoogleTest's
# "FILE:LINE: Skipped" followed by the reason and "[  SKIPPED ]".
#     skip_reasons.sh LAST_TEST_LOG
set -euo pipefail
log=$1
# While ctest is still running, as it is when it runs this, the log of this run is still the
# temporary file that becomes LAST_TEST_LOG when ctest ends; LAST_TEST_LOG is the run before.
[ -f "$log.tmp" ] && log=$log.tmp
[ -f "$log" ] || exit 0

awk '
# A name is all that follows "Test: ", less the parameter that GoogleTest adds after "  #".
/^[0-9]+\/[0-9]+ Test: / {
    name = substr($0, index($0, "Test: ") + 6)
    sub(/  #.*/, "", name)
    reason = ""; reason_follows = 0; skipped = 0; failed = 0
    next
}
/^Output:$/ { in_output = 1; getline; next }
/^<end of output>$/ { in_output = 0; next }
!in_output {
    if (/^Test Fail/)
        failed = 1
    else if (/^".*" end time: / && skipped && !failed)
        reasons[++count] = "\t" name ": " (reason == "" ? "no reason given" : reason)
    next
}
/^skipped: / { skipped = 1; if (reason == "") reason = substr($0, 10); next }
/: Skipped$/ { reason_follows = 1; next }
reason_follows && NF > 0 { reason_follows = 0; if (reason == "") reason = $0; next }
/^\[  SKIPPED \] / { skipped = 1 }
END {
    if (count == 0)
        exit
    print "Why they were skipped:"
    for (i = 1; i <= count; ++i)
        print reasons[i]
}
' "$log"
