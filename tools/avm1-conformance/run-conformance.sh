#!/bin/sh
# Plays every sample movie of a folder with vantor-render and compares its
# trace lines with the log Flash Player wrote for it.
#
#   run-conformance.sh [--at-least N] VANTOR_RENDER FOLDER
#
# A sample is a folder holding main.swf and main.log; it passes when
# `vantor-render main.swf --frames 30 --trace` prints exactly the lines of
# main.log on standard output (line ends aside). Prints each failure, then
# "N passed, M failed". Exits non-zero only when fewer than N passed with
# --at-least, or when the folder holds no sample.
set -u

least=0
if [ "${1:-}" = "--at-least" ]; then
    least=$2
    shift 2
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--at-least N] VANTOR_RENDER FOLDER" >&2
    exit 2
fi
render=$1
folder=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

passed=0
failed=0
for log in $(find "$folder" -name main.log | sort); do
    sample=$(dirname "$log")
    [ -f "$sample/main.swf" ] || continue
    name=${sample#"$folder"}
    name=${name#/}
    # A movie that never ends its script is cut off; the pictures go to the
    # scratch folder.
    timeout 60 "$render" "$sample/main.swf" --frames 30 --trace --out "$work/frame.png" \
        >"$work/out" 2>"$work/err"
    status=$?
    tr -d '\r' <"$work/out" >"$work/actual"
    tr -d '\r' <"$log" >"$work/expected"
    # The logs end with a line end or without one; compare whole lines.
    if [ -s "$work/expected" ] && [ "$(tail -c 1 "$work/expected" | od -An -c | tr -d ' ')" != '\n' ]; then
        echo >>"$work/expected"
    fi
    if [ $status -eq 0 ] && cmp -s "$work/actual" "$work/expected"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $name (exit $status)"
        diff "$work/expected" "$work/actual" | head -n 12 | sed 's/^/    /'
    fi
done

if [ $((passed + failed)) -eq 0 ]; then
    echo "no samples in $folder" >&2
    exit 2
fi
echo "avm1 conformance: $passed passed, $failed failed"
[ "$passed" -ge "$least" ]
