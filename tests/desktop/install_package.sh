#!/bin/sh
# The Debian package installed, removed and purged with dpkg in a throwaway
# root (no chroot: the maintainer scripts run here with DPKG_ROOT set, as
# dpkg does for a root other than /), once with the desktop's cache tools on
# the path and once without them. Its files land and go away again, the
# scripts bring that root's caches up to date or quietly do without the
# tools, and the running system's caches are left alone.
#     install_package.sh PACKAGE.deb
# Needs root (dpkg sets the files' owners), or runs itself under fakeroot.
set -eu

package=$(readlink -f "$1")
if [ "$(id -u)" -ne 0 ]; then
    command -v fakeroot >/dev/null 2>&1 || {
        echo "install_package.sh: needs root or fakeroot" >&2
        exit 1
    }
    exec fakeroot sh "$0" "$package"
fi
. "$(dirname "$0")/checks.sh"
start_checks dpkg

dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$work/files"

# A path holding every command dpkg and the scripts use, but not the tools
# that rebuild the desktop's caches.
mkdir "$work/bare-bin"
for command in sh rm mv cp ln mkdir rmdir cat sed grep find xargs diff tar ldconfig start-stop-daemon \
    dpkg dpkg-deb dpkg-split dpkg-query dpkg-divert dpkg-maintscript-helper dpkg-trigger env test true false; do
    found=$(command -v "$command" || true)
    [ -n "$found" ] && ln -s "$found" "$work/bare-bin/$command"
done

host_caches() {
    ls -l --time-style=full-iso /usr/share/mime/mime.cache /usr/share/applications/mimeinfo.cache 2>/dev/null || true
}
host_caches >"$work/host.before"

# cycle NAME PATH: install, remove and purge in a root of its own.
cycle() {
    name=$1
    path=$2
    root="$work/$name"
    failures_before=$failures
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    if [ "$name" = with-tools ]; then
        # The cache tools come with the system's own MIME types
        # (shared-mime-info); one stands for them.
        mkdir -p "$root/usr/share/mime/packages"
        cat >"$root/usr/share/mime/packages/system.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-system-own"><comment>a type of the system</comment><glob pattern="*.own"/></mime-type>
</mime-info>
EOF
    fi
    dpkg_here() {
        env PATH="$path" dpkg --root="$root" --force-depends --force-script-chrootless "$@" >"$work/dpkg.log" 2>&1 || {
            cat "$work/dpkg.log" >&2
            return 1
        }
    }

    dpkg_here -i "$package" || fail "$name: dpkg -i"
    missing=$(while read -r file; do [ -e "$root/$file" ] || [ -L "$root/$file" ] || echo "$file"; done <"$work/files")
    [ -z "$missing" ] || fail "$name: not installed: $missing"
    [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' vantor)" = "install ok installed" ] ||
        fail "$name: dpkg does not count vantor as installed"
    if [ "$name" = with-tools ]; then
        grep -q "application/vnd.adobe.flash.movie" "$root/usr/share/mime/types" 2>/dev/null ||
            fail "$name: postinst left the MIME database without the movie type"
        grep -q "vantor.desktop" "$root/usr/share/applications/mimeinfo.cache" 2>/dev/null ||
            fail "$name: postinst left the menu entries' cache without vantor.desktop"
    else
        [ ! -e "$root/usr/share/mime/mime.cache" ] || fail "$name: a MIME cache without update-mime-database"
    fi

    dpkg_here -r vantor || fail "$name: dpkg -r"
    left=$(while read -r file; do if [ -e "$root/$file" ] || [ -L "$root/$file" ]; then echo "$file"; fi; done <"$work/files")
    [ -z "$left" ] || fail "$name: left after dpkg -r: $left"
    dpkg_here -P vantor || fail "$name: dpkg -P"
    if dpkg-query --admindir="$root/var/lib/dpkg" -W vantor >/dev/null 2>&1; then
        status=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' vantor)
        [ "$status" = "unknown ok not-installed" ] || fail "$name: after dpkg -P vantor is \"$status\""
    fi
    # What stays is dpkg's own records and the caches the scripts rebuilt,
    # which belong to the desktop, not to Vantor: without the movie type.
    if [ "$name" = with-tools ]; then
        grep -q "text/x-system-own" "$root/usr/share/mime/types" && ! grep -q "flash" "$root/usr/share/mime/types" &&
            [ ! -e "$root/usr/share/mime/application/vnd.adobe.flash.movie.xml" ] ||
            fail "$name: postrm left the movie type in the MIME database"
        ! grep -q "vantor" "$root/usr/share/applications/mimeinfo.cache" ||
            fail "$name: postrm left vantor.desktop in the menu entries' cache"
    fi
    rest=$(cd "$root" && find . -mindepth 1 ! -type d | sed 's|^\./||' |
        grep -v -e '^var/lib/dpkg/' -e '^usr/share/mime/' -e '^usr/share/applications/mimeinfo.cache$' || true)
    [ -z "$rest" ] || fail "$name: left after dpkg -P: $rest"
    [ ! -e "$root/usr/lib/vantor" ] || fail "$name: the program folder is left"
    [ $failures -ne "$failures_before" ] || ok "$name: $(wc -l <"$work/files") files installed, removed and purged"
}

cycle with-tools "$PATH"
cycle without-tools "$work/bare-bin"

host_caches >"$work/host.after"
cmp -s "$work/host.before" "$work/host.after" || fail "the running system's caches changed: $(diff "$work/host.before" "$work/host.after")"

finish_checks
