#!/usr/bin/env bash
# cmake/man_page_encoding.cmake over a page with a block for each encoding, written as the pages
# write them (the UTF-8 build's lines commented out), beside lines that both builds keep, one of
# them a comment of the page's own: each build's page, whole.
#     man_page_encoding_test.sh CMAKE SCRIPT
set -euo pipefail
cmake=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%s\n' \
    '.TH PAGE 1' \
    '.\" a note for whoever edits the page' \
    'Either build.' \
    '.\" {CP932' \
    'Shift_JIS, read through' \
    '.BR iconv (1).' \
    '.\" }' \
    '.\" {UTF-8' \
    '.\" UTF\-8, read as it is:' \
    '.\" .EX' \
    '.\" }' \
    'The end.' \
    >"$work/page.1"

printf '%s\n' \
    '.TH PAGE 1' \
    '.\" a note for whoever edits the page' \
    'Either build.' \
    'Shift_JIS, read through' \
    '.BR iconv (1).' \
    'The end.' \
    >"$work/expected-CP932.1"
printf '%s\n' \
    '.TH PAGE 1' \
    '.\" a note for whoever edits the page' \
    'Either build.' \
    'UTF\-8, read as it is:' \
    '.EX' \
    'The end.' \
    >"$work/expected-UTF-8.1"

failed=0
for encoding in CP932 UTF-8; do
    "$cmake" -DENCODING="$encoding" -DSOURCE="$work/page.1" -DOUTPUT="$work/$encoding.1" \
        -P "$script"
    if ! cmp -s "$work/$encoding.1" "$work/expected-$encoding.1"; then
        printf '%s build:\n' "$encoding"; cat "$work/$encoding.1"
        printf 'expected:\n'; cat "$work/expected-$encoding.1"
        failed=1
    fi
done
exit "$failed"
