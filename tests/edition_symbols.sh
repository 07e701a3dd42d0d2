#!/usr/bin/env bash
# Fails when one program holds anything of the other's edition: its lottery's code, its edition,
# its label or its name.
#     edition_symbols.sh DRAWONE DRAWTWO ENCODING
# ENCODING is the build's text encoding (CP932 or UTF-8), in which the labels are compiled.
set -euo pipefail
drawone=$1
drawtwo=$2
encoding=$3
export LC_ALL=C

failed=0
holds() {
    echo "$1 holds $2"
    failed=1
}

# PROGRAM, then the other edition's lottery type, edition object, label in UTF-8 and name.
check() {
    local program=$1 lottery=$2 edition=$3 label=$4 name=$5
    local symbols encoded_label
    symbols=$(nm -C "$program")
    if grep -q -F "$lottery" <<<"$symbols"; then
        holds "$program" "code of $lottery"
    fi
    if grep -q -w -F "$edition" <<<"$symbols"; then
        holds "$program" "$edition"
    fi
    encoded_label=$(printf '%s' "$label" | iconv -f UTF-8 -t "$encoding")
    if grep -q -a -F "$encoded_label" "$program"; then
        holds "$program" "the label $label"
    fi
    if grep -q -a -F "$name" "$program"; then
        holds "$program" "the name $name"
    fi
}

check "$drawone" TwoStageLottery kDrawTwo "ＲＯＵＮＤ・２－Ｂ" drawtwo
check "$drawtwo" SingleStageLottery kDrawOne "ＲＯＵＮＤ・２－Ａ" drawone
# Each must still hold its own, or the checks above would pass on anything.
check_own() {
    local program=$1 lottery=$2 symbols
    symbols=$(nm -C "$program")
    if ! grep -q -F "$lottery" <<<"$symbols"; then
        echo "$program does not hold $lottery: nothing was checked"
        failed=1
    fi
}
check_own "$drawone" SingleStageLottery
check_own "$drawtwo" TwoStageLottery
exit "$failed"
