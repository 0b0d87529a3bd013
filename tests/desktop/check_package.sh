#!/bin/sh
# What the Debian package holds: its control fields and dependencies, every
# file `cmake --install` of its build tree puts in place (at /usr, with the
# program folder /usr/lib/vantor), maintainer scripts that parse, and an
# unpacked copy whose launchers, menu entry and thumbnailer work.
#     check_package.sh PACKAGE.deb BUILD_DIR
set -eu

package=$1
build=$2
. "$(dirname "$0")/checks.sh"
start_checks package

case $(basename "$package") in
vantor_[0-9]*.[0-9]*.[0-9]*_amd64.deb) ;;
*) fail "package name $(basename "$package")" ;;
esac
[ "$(dpkg-deb -f "$package" Package)" = vantor ] || fail "Package field"
[ "$(dpkg-deb -f "$package" Architecture)" = amd64 ] || fail "Architecture field"
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 zlib1g libpng16-16 libjpeg62-turbo libgif7 libc6 libstdc++6 fonts-wine; do
    case ", $depends," in
    *", $library "* | *", $library,"*) ;;
    *) fail "Depends lacks $library" ;;
    esac
done

# The file list against what the install puts in place.
dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort >"$work/packaged"
cmake --install "$build" --prefix "$work/tree/usr" >/dev/null
(cd "$work/tree" && find . -mindepth 1 | sed 's|^\.||') | sort >"$work/installed"
missing=$(comm -13 "$work/packaged" "$work/installed")
[ -z "$missing" ] || fail "installed but not packaged: $missing"
for path in /usr/bin/vantor /usr/bin/vantor-render /usr/bin/quilmframework \
    /usr/lib/vantor/vantor /usr/lib/vantor/vantor-render /usr/lib/vantor/quilmframework /usr/lib/vantor/regsvr \
    /usr/lib/vantor/pnglib.dll /usr/lib/vantor/zlib.dll /usr/lib/vantor/Readme.txt /usr/lib/vantor/Backup \
    /usr/lib/vantor/media/welcome.swf /usr/lib/vantor/media/logo.png /usr/lib/vantor/skins/classic \
    /usr/share/applications/vantor.desktop /usr/share/mime/packages/vantor.xml \
    /usr/share/icons/hicolor/48x48/apps/vantor.png /usr/share/icons/hicolor/scalable/apps/vantor.svg \
    /usr/share/icons/hicolor/128x128/mimetypes/application-vnd.adobe.flash.movie.png \
    /usr/share/thumbnailers/vantor.thumbnailer /usr/share/metainfo/vantor.metainfo.xml; do
    grep -qx "$path" "$work/packaged" || fail "not packaged: $path"
done

# Maintainer scripts.
dpkg-deb -e "$package" "$work/control"
for script in postinst postrm; do
    if [ -x "$work/control/$script" ] && sh -n "$work/control/$script"; then :; else fail "$script"; fi
done

# The unpacked tree works where it lies: links, programs, menu entry, thumbnails.
dpkg-deb -x "$package" "$work/root"
"$work/root/usr/bin/vantor-render" --version >/dev/null || fail "usr/bin/vantor-render --version"
"$work/root/usr/bin/vantor-render" --thumbnail 96 --out "$work/thumb.png" "$work/root/usr/lib/vantor/media/welcome.swf" ||
    fail "thumbnail of the packaged welcome movie"
file "$work/thumb.png" | grep -q "PNG image data, 96 x" || fail "thumbnail size"
desktop-file-validate "$work/root/usr/share/applications/vantor.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/vantor.metainfo.xml" >/dev/null || fail "appstreamcli validate"

finish_checks
echo "ok: $(basename "$package"), $(wc -l <"$work/packaged") paths"
