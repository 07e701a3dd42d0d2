#!/usr/bin/env bash
# Checks every manual page in the folders with one linter; any message fails the check.
# Usage: lint_man_pages.sh mandoc|groff FOLDER...
# Exits 77 (skipped), saying so on a line "skipped: REASON", when the linter is not installed.
set -uo pipefail
linter=$1
shift

if ! command -v "$linter" >/dev/null; then
    declare -A package_of=([mandoc]=mandoc [groff]=groff-base)
    echo "skipped: $linter is not installed (Debian package ${package_of[$linter]})"
    exit 77
fi

lint() {
    case $linter in
    mandoc) mandoc -Tlint "$1" ;;
    # -k reads the UTF-8 source as man(1) does; -Tutf8 has the glyphs of the Japanese texts.
    groff) groff -k -man -ww -z -Tutf8 "$1" ;;
    esac
}

status=0
for folder in "$@"; do
    for page in "$folder"/*.1; do
        if ! messages=$(lint "$page" 2>&1) || [ -n "$messages" ]; then
            printf '%s:\n%s\n' "$page" "$messages"
            status=1
        fi
    done
done
exit $status
