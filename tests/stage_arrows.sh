#!/usr/bin/env bash
# Fails when the sources' dependencies stop pointing one way, or a source grows past its size:
#  - a file of one of drawstat's stage folders includes a later stage, or drawstat's top level
#    (src/stat/*.h: the command line and the program), the stages being, in the order the data
#    flows, base read check replay pool figures output;
#  - src/common includes anything above it, or src/sim includes src/front;
#  - a file of src/ is longer than 400 lines.
#     stage_arrows.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"

stages=(base read check replay pool figures output)
failed=0
wrong() {
    echo "$1"
    failed=1
}

# The rank of a stage folder; drawstat's top level comes after every stage.
rank_of() {
    local i
    for i in "${!stages[@]}"; do
        if [[ ${stages[$i]} == "$1" ]]; then
            echo "$i"
            return
        fi
    done
    echo "${#stages[@]}"
}

# What a file includes of the project, one path a line.
project_includes() {
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

for stage in "${stages[@]}"; do
    rank=$(rank_of "$stage")
    for file in stat/"$stage"/*.h stat/"$stage"/*.cc; do
        [[ -e $file ]] || continue
        while read -r included; do
            [[ $included == stat/* ]] || continue
            rest=${included#stat/}
            folder=${rest%%/*}
            [[ $rest == */* ]] || folder=top
            if (($(rank_of "$folder") > rank)); then
                wrong "$file includes $included, of a later stage than $stage"
            fi
        done < <(project_includes "$file")
    done
done

for file in common/*.h common/*.cc; do
    while read -r included; do
        [[ $included == common/* ]] || wrong "$file includes $included, above src/common"
    done < <(project_includes "$file")
done

for file in sim/*.h sim/*.cc; do
    while read -r included; do
        [[ $included != front/* ]] || wrong "$file includes $included: src/sim does not depend on src/front"
    done < <(project_includes "$file")
done

most_lines=400
while read -r lines file; do
    ((lines <= most_lines)) || wrong "$file has $lines lines, more than $most_lines"
done < <(find . -type f \( -name '*.h' -o -name '*.cc' \) -printf '%P\n' | sort |
    while read -r file; do echo "$(wc -l <"$file") $file"; done)

exit "$failed"
