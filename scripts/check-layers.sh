#!/usr/bin/env bash
# Fails when a source file includes across a forbidden layer edge, or when a game folder or
# platform/ includes a library header. The layers, lowest first:
#   platform < engine; platform < home < match < pieces < opponent; match < services;
#   every game folder < assets/scenes < app. Tests and benchmarks may include anything, except
#   that the engine's tests see only the engine (they link nothing else).
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include besides itself.
allowed_for() {
    case "$1" in
        platform) echo "" ;;
        engine) echo "platform" ;;
        home) echo "platform" ;;
        match) echo "platform home" ;;
        pieces) echo "platform home match" ;;
        opponent) echo "platform home match pieces" ;;
        services) echo "platform home match" ;;
        assets/scenes) echo "platform home match pieces opponent services" ;;
        app) echo "platform engine home match pieces opponent services assets/scenes" ;;
        tests/engine) echo "platform engine" ;;
        *) return 1 ;;
    esac
}

# The layer a path (of a file, or of a quoted include) belongs to; empty when it names none.
layer_of() {
    case "$1" in
        tests/engine/*) echo "tests/engine" ;;
        assets/scenes/*) echo "assets/scenes" ;;
        platform/* | engine/* | home/* | match/* | pieces/* | opponent/* | services/* | app/*)
            echo "${1%%/*}" ;;
        *) echo "" ;;
    esac
}

# Library headers that only engine/ (and app/, tests, benchmarks) may include.
library_header='^#include <(SDL|SDL2/|btBullet|Bullet|BulletCollision/|BulletDynamics/|LinearMath/|box2d/|sqlite3|curl/|nlohmann/|httplib)'

failures=0
while IFS= read -r file; do
    from=$(layer_of "$file")
    [ -n "$from" ] || continue
    allowed=$(allowed_for "$from")
    while IFS=: read -r line text; do
        target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$text")
        to=$(layer_of "$target")
        # A quoted include that names no layer is a file beside this one.
        [ -z "$to" ] || [ "$to" = "$from" ] && continue
        if [ "$from" = "tests/engine" ] && [ "$to" = "tests/engine" ]; then continue; fi
        if ! grep -qw -- "$to" <<<"$allowed"; then
            echo "$file:$line: $from may not include \"$target\" ($to)"
            failures=$((failures + 1))
        fi
    done < <(grep -nE '^#include "' "$file" | sed -E 's/^([0-9]+):/\1:/')
    case "$from" in
        platform | home | match | pieces | opponent | services | assets/scenes)
            while IFS=: read -r line text; do
                echo "$file:$line: $from may not include a library header: $text"
                failures=$((failures + 1))
            done < <(grep -nE "$library_header" "$file" || true)
            ;;
    esac
done < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc'; git ls-files --others --exclude-standard '*.cpp' '*.h')

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures forbidden include(s)"
    exit 1
fi
echo "check-layers: clean"
