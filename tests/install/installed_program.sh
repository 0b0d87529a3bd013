#!/bin/sh
# The installed program as a user meets it: installed into a prefix this user
# may not write, started with an empty platform root and a home of its own.
# The player opens a compressed movie with its work file in the user's data
# folder, registers the PNG component it finds none of and shows its skin
# (read back from the X server), and "Alpha Tweak!" chosen from its menu cuts
# the window's white pixels out; a conversion keeps its backup copy there
# too; the installed thumbnailer makes a thumbnail, and gives up cleanly on a
# movie that asks for more memory than it may have.
# Run as root, the checks run as the user nobody, since root writes anywhere.
#     installed_program.sh BUILD_DIR MAKE_INSTALL_MOVIES CONVERT_INSTALLED SANITIZED SKIN_ON_SCREEN
set -eu

build=$1
make_movies=$2
convert=$3
sanitized=$4
skin_on_screen=$5
. "$(dirname "$0")/../desktop/checks.sh"
start_checks installed
chmod 755 "$work"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install into a temporary prefix" >&2
    exit 1
}
program_dir=$(dirname "$(readlink -f "$prefix/bin/vantor")")
chmod -R a-w "$prefix"

# The user, its home and its movies. The conversion helper is copied out of
# the build tree, which nobody may not reach, with the installed zlib.dll
# beside it: the player's routines load zlib from their program's folder.
home="$work/home"
mkdir -p "$home/runtime" "$work/movies" "$work/root" "$work/tools" "$work/logs"
chmod 700 "$home/runtime"
cp "$convert" "$work/tools/convert_installed"
cp "$skin_on_screen" "$work/tools/skin_on_screen"
cp "$program_dir/zlib.dll" "$work/tools/"
# A sanitizer's suppression file in the checkout may be out of nobody's reach
# too.
lsan_options=${LSAN_OPTIONS:-}
suppressions=$(printf '%s' "$lsan_options" | tr ':' '\n' | sed -n 's/^suppressions=//p')
if [ -n "$suppressions" ]; then
    cp "$suppressions" "$work/tools/lsan.supp"
    lsan_options=$(printf '%s' "$lsan_options" | sed "s#\(^\|:\)suppressions=[^:]*#\1suppressions=$work/tools/lsan.supp#")
fi
"$make_movies" "$work/movies"
if [ "$(id -u)" -eq 0 ]; then
    uid=$(id -u nobody)
    gid=$(id -g nobody)
    chown -R "$uid:$gid" "$home" "$work/movies" "$work/root" "$work/logs"
    as_user() { setpriv --reuid="$uid" --regid="$gid" --clear-groups -- "$@"; }
else
    as_user() { "$@"; }
fi
data="$home/.local/share"
# as_user with nothing of this process's environment but what is named here
# and NAME=VALUE arguments before the command.
user_env() {
    as_user env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$home/.config" \
        XDG_CACHE_HOME="$home/.cache" \
        XDG_RUNTIME_DIR="$home/runtime" VANTOR_PLATFORM_ROOT="$work/root" LANG=C.UTF-8 \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0" \
        LSAN_OPTIONS="$lsan_options" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@"
}
if as_user touch "$program_dir/probe" 2>/dev/null; then
    echo "FAIL: the program folder $program_dir is writable by the user of the test" >&2
    exit 1
fi
ls -lR "$prefix" >"$work/prefix.before"

# The player, started from its launcher with a compressed movie, under a
# virtual X server. While its window is up, the header work file lies in the
# user's Backup folder, and the window shows the first skin the file system
# lists in the program folder. Then "Alpha Tweak!" is chosen from the menu
# "Сервис" (the fourth of the bar) with the keyboard, and the window is
# looked at again.
movie="$work/movies/compressed.swf"
backup="$data/vantor/Backup"
as_user cp "$movie" "$work/movies/opened.swf"
movie="$work/movies/opened.swf"
caption="Vantor  [$movie]"
skin="$program_dir/skins/$(ls -U "$program_dir/skins" | head -n 1)"
user_env QT_LOGGING_RULES="vantor.status.info=true" xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    log=$1 backup=$2 look=$3 caption=$4 skin=$5; shift 5
    "$@" >"$log" 2>&1 &
    pid=$!
    i=0
    while [ $i -lt 150 ]; do
        xwininfo -root -tree >"$log.windows" 2>/dev/null || true
        if grep -q "\"Vantor  \[" "$log.windows" && ls "$backup" 2>/dev/null | grep -q "header.*\.tmp$"; then break; fi
        sleep 0.1
        i=$((i + 1))
    done
    ls -a "$backup" >"$log.backup" 2>&1 || true
    "$look" "$caption" "$skin" >"$log.skin" 2>&1 || true
    window=$(xdotool search --name "^Vantor  \[" | head -n 1)
    if [ -n "$window" ]; then
        xdotool windowfocus --sync "$window" key --clearmodifiers alt
        xdotool key Right Right Right Down Return
        "$look" "$caption" "$skin" --colour-key ffffff >"$log.keyed" 2>&1 || true
    fi
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
' sh "$work/logs/player.log" "$backup" "$work/tools/skin_on_screen" "$caption" "$skin" "$prefix/bin/vantor" "$movie"
if grep -qF "\"$caption\"" "$work/logs/player.log.windows"; then
    ok "the installed player opens the compressed movie"
else
    fail "no window captioned for $movie; windows and log:"
    grep '"' "$work/logs/player.log.windows" >&2 || true
    cat "$work/logs/player.log" >&2
fi
if grep -q "header.*\.tmp$" "$work/logs/player.log.backup"; then
    ok "the header work file went to $backup"
else
    fail "no header work file in $backup: $(cat "$work/logs/player.log.backup")"
fi
for look in skin keyed; do
    if grep -q "^the window shows the skin" "$work/logs/player.log.$look" 2>/dev/null; then
        ok "$(cat "$work/logs/player.log.$look")"
    else
        fail "$look: $(cat "$work/logs/player.log.$look" 2>/dev/null || echo "no look at the window")"
    fi
done

# The PNG component, missing at start, is registered in the user's platform
# root afterwards, without a word (a failure would show a message box
# captioned with the product name), and the program folder is as it was
# installed.
if grep -q "pnglib.cpng" "$work/root/registry/"*.reg 2>/dev/null && ! grep -q '"Vantor": ' "$work/logs/player.log.windows"; then
    ok "the PNG component is registered in the platform root"
else
    fail "no PNG component registered in $work/root: $(ls -R "$work/root")"
fi
ls -lR "$prefix" >"$work/prefix.after"
if cmp -s "$work/prefix.before" "$work/prefix.after"; then
    ok "nothing written to the program folder"
else
    fail "the program folder changed: $(diff "$work/prefix.before" "$work/prefix.after")"
fi

# Conversions both ways: the backup copy of the movie as it was lands in the
# user's Backup folder.
for case in "plain.swf uncompressedoriginal CWS" "compressed.swf compressed_original FWS"; do
    set -- $case
    name=$1 tag=$2 signature=$3
    as_user cp "$work/movies/$name" "$work/movies/converted-$name"
    cp "$work/movies/$name" "$work/original"
    folder=$(user_env QT_QPA_PLATFORM=offscreen timeout 60 "$work/tools/convert_installed" "$program_dir" \
        "$work/movies/converted-$name") || {
        fail "converting $name"
        continue
    }
    copy=$(ls "$backup" | grep -F "converted-${name%.swf}!$tag" || true)
    if [ "$folder" = "$backup/" ] && [ -n "$copy" ] && cmp -s "$work/original" "$backup/$copy" &&
        [ "$(head -c 3 "$work/movies/converted-$name")" = "$signature" ]; then
        ok "converting $name keeps its backup copy $copy in $backup"
    else
        fail "converting $name: backup folder \"$folder\", copy \"$copy\", $(ls "$backup")"
    fi
done

# The installed thumbnailer.
thumb="$work/movies/thumb.png"
if user_env "$prefix/bin/vantor-render" --thumbnail 128 --out "$thumb" "$work/movies/compressed.swf" &&
    file "$thumb" | grep -q "PNG image data, 128 x 64,"; then
    ok "thumbnail: $(file -b "$thumb")"
else
    fail "thumbnail of compressed.swf: $(file -b "$thumb" 2>&1)"
fi

# A movie whose script asks for ever more memory: the thumbnailer's memory
# cap stops it with its own message, in time, and writes nothing. A
# sanitizer's shadow memory leaves no room for that cap.
if [ "$sanitized" = ON ]; then
    echo "skipped: the memory cap (sanitized build)"
else
    greedy="$work/movies/greedy.png"
    started=$(date +%s%N)
    status=0
    user_env "$prefix/bin/vantor-render" --thumbnail 128 --out "$greedy" \
        "$work/movies/greedy-script.swf" 2>"$work/greedy.err" || status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    message=$(cat "$work/greedy.err")
    if [ $status -eq 3 ] && [ ! -e "$greedy" ] && [ $elapsed -lt 5000 ] &&
        [ "$message" = "vantor-render: gave up: the movie needs more memory than it may have" ]; then
        ok "a movie asking for too much memory: status 3 after $elapsed ms, \"$message\", no file"
    else
        fail "greedy movie: status $status after $elapsed ms, message \"$message\", file $(ls "$work/movies")"
    fi
fi

finish_checks
