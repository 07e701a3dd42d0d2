#!/usr/bin/env bash
# Presses Ctrl-C, in a real terminal (tmux), on the README's pipelines through the converter that
# ignores SIGINT, `(trap '' INT; exec iconv ...)`, in bash and in sh, and checks that what the
# programs write as they stop arrives: drawone's ending on standard error, and the report that
# drawstat writes of the intervals it had read when stopped. The terminal sends SIGINT to every
# program of the pipeline; a converter that did not ignore it would die before either arrived.
#     ctrl_c_through_iconv.sh DRAWONE DRAWSTAT ENCODING
# ENCODING is that of the programs' texts, CP932 or UTF-8, which the converter reads.
# Exits 77, saying so on a line "skipped: REASON", where tmux is missing.
set -euo pipefail
drawone=$(readlink -f "$1") drawstat=$(readlink -f "$2") encoding=$3

if ! command -v tmux >/dev/null; then
    echo "skipped: tmux is not installed (Debian package tmux)"
    exit 77
fi

work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
unset TMUX
converter="(trap '' INT; exec iconv -f $encoding -t UTF-8)"
iconv=$(readlink -f "$(command -v iconv)")
# Every wait is bounded: this many tenths of a second at most.
patience=100

# True once a process of the terminal's session runs PROGRAM, holds SIGINT in its mask that
# /proc names FIELD (SigCgt: caught, SigIgn: ignored), and has read at least BYTES bytes.
# Only builtins, as it looks at every process of the machine each tenth of a second.
sigint_in_mask() {
    local field=$1 program=$2 session=$3 bytes=$4 process sid key value mask read_bytes
    for process in /proc/[0-9]*; do
        [ "$process/exe" -ef "$program" ] || continue
        read -r _ _ _ _ _ sid _ <"$process/stat" 2>/dev/null || continue
        [ "$sid" = "$session" ] || continue
        mask=0
        while read -r key value; do
            [ "$key" = "$field" ] && mask=$value
        done <"$process/status" 2>/dev/null
        read_bytes=0
        while read -r key value; do
            [ "$key" = rchar: ] && read_bytes=$value
        done <"$process/io" 2>/dev/null
        (((0x$mask >> 1) & 1)) && ((read_bytes >= bytes)) && return 0
    done
    return 1
}

# True once PROGRAM catches SIGINT in the session, so that a Ctrl-C from now on reaches the
# program's own handler, and has read at least BYTES bytes.
catches_sigint() {
    sigint_in_mask SigCgt: "$1" "$2" "${3:-0}"
}

# True once the converter of the terminal's session runs and ignores SIGINT: before it has, the
# subshell that starts it would die of a Ctrl-C as a plain converter does, on a loaded machine.
converter_ignores_sigint() {
    sigint_in_mask SigIgn: "$iconv" "$1" 0
}

# Waits until COMMAND... succeeds, or fails the test saying WHAT it waited for.
wait_for() {
    local what=$1 tries=0
    shift
    until "$@"; do
        ((++tries <= patience)) || { echo "gave up waiting for $what"; exit 1; }
        sleep 0.1
    done
}

# Types COMMAND into a new terminal running SHELL in FOLDER, presses Ctrl-C once PROGRAM catches
# SIGINT and has read BYTES bytes, and waits until the shell takes its next line.
press_ctrl_c_on() {
    local shell=$1 folder=$2 program=$3 bytes=$4 command=$5 pane session
    mkdir -p "$folder"
    pane=${folder##*/}
    tmux -S "$socket" -f /dev/null new-session -d -s "$pane" -x 120 -y 40 -c "$folder" "$shell"
    session=$(tmux -S "$socket" display-message -p -t "$pane" '#{pane_pid}')
    tmux -S "$socket" send-keys -t "$pane" "$command" Enter
    wait_for "$program to start and read $bytes bytes in $pane" \
        catches_sigint "$program" "$session" "$bytes"
    wait_for "the converter to ignore SIGINT in $pane" converter_ignores_sigint "$session"
    tmux -S "$socket" send-keys -t "$pane" C-c
    # The shell reads this line only once the whole pipeline has ended.
    tmux -S "$socket" send-keys -t "$pane" ": > ended" Enter
    wait_for "the pipeline in $pane to end after Ctrl-C" test -e "$folder/ended"
}

failures=0
# Compares FILE with EXPECTED_FILE, whole.
check() {
    local what=$1 file=$2 expected_file=$3
    if ! cmp -s "$file" "$expected_file"; then
        printf '%s: got\n' "$what"; od -c "$file" | head -n 40
        printf 'expected:\n'; cat "$expected_file"
        failures=$((failures + 1))
    fi
}

printf '%s\n' 'ＺＥＫＵＬＯ【ヌカロテ】ＲＯＵＮＤ・２－Ａ' '1994.9.8 ヌカロテ抽選研究会' '' '' '中断しました.' \
    >"$work/screen.expected"

# The report drawstat writes when stopped while reading a pipe that is still open after twenty
# intervals, made here outside the terminal with nothing after drawstat to lose it.
# drawstat is stopped only once it has read all twenty, so that a slow machine reports the same.
"$drawone" -p -s1 -w20 >"$work/twenty.txt" 2>/dev/null
twenty_bytes=$(stat -c %s "$work/twenty.txt")
feed="{ cat $work/twenty.txt; sleep 20; }"
timeout -s INT 2 bash -c "$feed | $drawstat --no-plot" >"$work/report.raw" || true
iconv -f "$encoding" -t UTF-8 "$work/report.raw" >"$work/report.expected"
if [ ! -s "$work/report.expected" ]; then
    echo "drawstat wrote no report when stopped outside the terminal"
    exit 1
fi

for shell in "bash --norc --noprofile -i" "sh -i"; do
    name=${shell%% *}
    # Were Ctrl-C lost, the run would end by the timeout with the same screen, but the wait for its
    # end gives up long before.
    press_ctrl_c_on "$shell" "$work/$name-drawone" "$drawone" 0 \
        "timeout --foreground 60 $drawone -p -s1 -n0 -b 2>&1 >/dev/null | $converter > screen.txt"
    check "$name: drawone's screen" "$work/$name-drawone/screen.txt" "$work/screen.expected"

    press_ctrl_c_on "$shell" "$work/$name-drawstat" "$drawstat" "$twenty_bytes" \
        "$feed | $drawstat --no-plot | $converter > report.txt"
    check "$name: drawstat's report" "$work/$name-drawstat/report.txt" "$work/report.expected"
done
exit $((failures > 0))
