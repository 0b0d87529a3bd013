#!/bin/sh
# Draws the include doors between the player's folders and fails when two
# folders reach each other, directly or round a loop.
#     scripts/player-include-rooms.sh [REPOSITORY]
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"
edges=$(for file in $(find player -name '*.h' -o -name '*.cpp'); do
    from=$(dirname "$file")
    grep -o '#include "player/[a-z]*/' "$file" | sed 's|#include "||; s|/$||' | sort -u | while read -r to; do
        if [ "$to" != "$from" ]; then echo "$from $to"; fi
    done
done | sort -u)
echo "$edges" | sed 's/ / -> /'
# tsort reports a loop on its standard error.
if echo "$edges" | tsort 2>&1 >/dev/null | grep -q .; then
    echo "include cycle between the player's folders" >&2
    exit 1
fi
