#!/bin/sh
# The desktop integration as a desktop sees it: the files pass their
# validators, an install into a temporary prefix puts launchers, menu entry,
# MIME type, icons, thumbnailer and AppStream data in their places, and
# with that prefix as XDG_DATA_HOME the movie type is known and opens in
# Vantor, and the thumbnailer's own command line makes a thumbnail.
#     desktop_files.sh BUILD_DIR SOURCE_DIR MOVIE.swf
set -eu

build=$1
source=$2
movie=$3
. "$(dirname "$0")/checks.sh"
start_checks desktop

prefix="$work/prefix"
share="$prefix/share"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install into a temporary prefix"
    exit 1
}

# The validators.
for entry in "$source/desktop/vantor.desktop" "$share/applications/vantor.desktop"; do
    if desktop-file-validate "$entry"; then ok "desktop-file-validate $entry"; else fail "desktop-file-validate $entry"; fi
done
if appstreamcli validate --no-net --pedantic "$share/metainfo/vantor.metainfo.xml"; then
    ok "appstreamcli validate"
else
    fail "appstreamcli validate"
fi

# The screenshots the AppStream data names are the pictures of docs/, as
# they are to be published on the project page.
for image in $(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$share/metainfo/vantor.metainfo.xml"); do
    case $image in
    https://quilmzirk.net/vantor/screenshots/*.png) ;;
    *) fail "screenshot address $image" ;;
    esac
    if [ -f "$source/docs/$(basename "$image")" ]; then ok "screenshot $image"; else fail "no docs/$(basename "$image") for $image"; fi
done

# Launchers: links that reach the programs in the program folder.
for program in vantor vantor-render quilmframework; do
    if [ -L "$prefix/bin/$program" ] && [ -x "$prefix/bin/$program" ]; then
        ok "launcher bin/$program"
    else
        fail "launcher bin/$program does not reach the program"
    fi
done
version=$("$prefix/bin/vantor-render" --version) || fail "bin/vantor-render --version"
case $version in
"vantor-render "[0-9]*.[0-9]*.[0-9]*) ok "bin/vantor-render --version: $version" ;;
*) fail "bin/vantor-render --version says \"$version\"" ;;
esac

# Icons: every size of the theme, at its size, and the drawing they came from.
for context_name in apps/vantor mimetypes/application-vnd.adobe.flash.movie; do
    for size in 16 22 24 32 48 64 128 256; do
        icon="$share/icons/hicolor/${size}x$size/$context_name.png"
        if file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA"; then
            :
        else
            fail "icon $icon: $(file -b "$icon" 2>&1)"
        fi
    done
    svg="$share/icons/hicolor/scalable/$context_name.svg"
    if grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" && grep -q '<path d="M' "$svg"; then
        ok "icons of $context_name"
    else
        fail "scalable icon $svg"
    fi
done

# The MIME database built from the prefix alone knows the type, its alias,
# its glob and its three signatures.
update-mime-database "$share/mime"
grep -q '^50:application/vnd.adobe.flash.movie:\*\.swf$' "$share/mime/globs2" || fail "glob *.swf in globs2"
grep -q '^application/x-shockwave-flash application/vnd.adobe.flash.movie$' "$share/mime/aliases" || fail "alias"
for signature in FWS CWS ZWS; do
    grep -q "$signature" "$share/mime/magic" || fail "magic $signature"
done
ok "MIME database"

# Vantor opens the type: the menu entry's MimeType line reaches the cache
# that xdg-mime reads in a desktop-neutral session.
update-desktop-database "$share/applications"
for type in application/vnd.adobe.flash.movie application/x-shockwave-flash; do
    handler=$(env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$work/none" \
        XDG_CONFIG_HOME="$work/config" xdg-mime query default "$type")
    if [ "$handler" = vantor.desktop ]; then ok "xdg-mime: $type opens in $handler"; else fail "xdg-mime: $type opens in \"$handler\""; fi
done

# The thumbnailer as a file manager runs it: its Exec line, with %s, %i and
# %o filled in, and bin/ on the path.
exec_line=$(sed -n 's/^Exec=//p' "$share/thumbnailers/vantor.thumbnailer")
cp "$movie" "$work/a movie.swf"
command=$(printf '%s' "$exec_line" | sed "s|%s|128|; s|%o|'$work/thumb.png'|; s|%i|'$work/a movie.swf'|")
if env PATH="$prefix/bin:$PATH" sh -c "$command" && file "$work/thumb.png" | grep -q "PNG image data, 128 x"; then
    ok "thumbnailer: $(file -b "$work/thumb.png")"
else
    fail "thumbnailer: $command"
fi

finish_checks
