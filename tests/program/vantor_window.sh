#!/bin/sh
# Starts the real player under a virtual X server and checks what a user
# sees: the caption for a movie named with a quoted path holding spaces, for
# a movie named like a Qt option, and for no movie at all the bare caption and
# the status "Готово".
#     vantor_window.sh VANTOR WELCOME_SWF
set -eu

vantor=$1
welcome=$2
work=$(mktemp -d /tmp/vantor-program.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A private installation: the program, its media and Backup folders, and a
# platform root of its own so that nothing of the user's is touched.
mkdir -p "$work/app/media" "$work/app/Backup" "$work/root" "$work/my movies"
cp "$vantor" "$work/app/vantor"
cp "$welcome" "$work/app/media/welcome.swf"
cp "$welcome" "$work/my movies/a movie.swf"
export VANTOR_PLATFORM_ROOT="$work/root"
export QT_LOGGING_RULES="vantor.status.info=true"
# libxkbcommon-x11 hands strndup a buffer without a terminating NUL, which
# the sanitizer's own strndup reads past; the real one stops at the length.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0"
unset QT_QPA_PLATFORM

# run_case NAME EXPECTED_CAPTION ARGUMENT...
run_case() {
    name=$1
    caption=$2
    shift 2
    log="$work/$name.log"
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
        log=$1; shift
        "$@" >"$log" 2>&1 &
        pid=$!
        i=0
        while [ $i -lt 100 ]; do
            xwininfo -root -tree >"$log.windows" 2>/dev/null || true
            if grep -q "\"Vantor" "$log.windows"; then break; fi
            sleep 0.1
            i=$((i + 1))
        done
        sleep 0.5
        xwininfo -root -tree >"$log.windows" 2>/dev/null || true
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
    ' sh "$log" "$work/app/vantor" "$@"

    if ! grep -qF "\"$caption\"" "$log.windows"; then
        echo "FAIL $name: no window captioned \"$caption\"; windows:" >&2
        grep '"' "$log.windows" >&2 || true
        cat "$log" >&2
        return 1
    fi
    last_status=$(grep '^vantor.status: ' "$log" | tail -n 1 | sed 's/^vantor.status: //')
    echo "ok $name: caption \"$caption\", status \"$last_status\""
    printf '%s' "$last_status" >"$work/$name.status"
}

movie="$work/my movies/a movie.swf"
run_case movie "Vantor  [$movie]" "\"$movie\""
[ "$(cat "$work/movie.status")" = "Готово" ] || [ "$(cat "$work/movie.status")" = "Воспроизведение" ] || {
    echo "FAIL movie: status $(cat "$work/movie.status")" >&2
    exit 1
}

# A movie named like one of Qt's own options is a movie all the same.
cp "$welcome" "$work/my movies/-reverse"
cd "$work/my movies"
run_case dash "Vantor  [-reverse]" "-reverse"
cd "$work"

run_case empty "Vantor"
[ "$(cat "$work/empty.status")" = "Готово" ] || {
    echo "FAIL empty: status \"$(cat "$work/empty.status")\", expected \"Готово\"" >&2
    exit 1
}
echo "all whole-program checks passed"
