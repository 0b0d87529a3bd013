# Sourced by the whole-program test scripts: a work folder of the script's own,
# removed on exit even where the test left it read-only, and the tally of the
# checks that failed.
#     . checks.sh; start_checks NAME ... finish_checks
start_checks() {
    work=$(mktemp -d "/tmp/vantor-$1.XXXXXX")
    trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
    failures=0
}
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
ok() {
    echo "ok: $*"
}
# Ends the script with a failure when any check failed.
finish_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failures" >&2
        exit 1
    fi
}
