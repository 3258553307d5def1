#!/usr/bin/env bash
# Fails when a source file includes across a forbidden layer edge, or when a game folder or
# platform/ includes a library header. The layers, lowest first:
#   platform < engine; platform < home < match < pieces < opponent; match < services;
#   every game folder < assets/scenes < app. Tests and benchmarks may include anything, except
#   that the engine's tests see only the engine (they link nothing else).
set -euo pipefail
cd "$(dirname "$0")/.."

git grep --untracked -n -E '^#include [<"]' -- '*.cpp' '*.h' | awk '
function layer(path) {
    if (path ~ /^tests\/engine\//) return "tests/engine"
    if (path ~ /^assets\/scenes\//) return "assets/scenes"
    if (path ~ /^(platform|engine|home|match|pieces|opponent|services|app)\//) {
        sub(/\/.*/, "", path)
        return path
    }
    return ""
}
BEGIN {
    # What each layer may include besides itself.
    may["platform"] = ""
    may["engine"] = "platform"
    may["home"] = "platform"
    may["match"] = "platform home"
    may["pieces"] = "platform home match"
    may["opponent"] = "platform home match pieces"
    may["services"] = "platform home match"
    may["assets/scenes"] = "platform home match pieces opponent services"
    may["app"] = "platform engine home match pieces opponent services assets/scenes"
    may["tests/engine"] = "platform engine"
    # Layers that see no library at all.
    game["platform"] = game["home"] = game["match"] = game["pieces"] = 1
    game["opponent"] = game["services"] = game["assets/scenes"] = 1
    library = "^(SDL|SDL2/|btBullet|Bullet|BulletCollision/|BulletDynamics/|LinearMath/|box2d/|sqlite3|curl/|nlohmann/|httplib)"
    failures = 0
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    from = layer(file)
    if (from == "") next
    target = text
    if (text ~ /^#include "/) {
        sub(/^#include "/, "", target); sub(/".*/, "", target)
        to = layer(target)
        # A quoted include that names no layer is a file beside this one.
        if (to == "" || to == from) next
        if (index(" " may[from] " ", " " to " ") == 0) {
            printf "%s:%s: %s may not include \"%s\" (%s)\n", file, line, from, target, to
            failures++
        }
    } else if (from in game) {
        sub(/^#include </, "", target)
        if (target ~ library) {
            printf "%s:%s: %s may not include a library header: %s\n", file, line, from, text
            failures++
        }
    }
}
END {
    if (failures > 0) {
        printf "check-layers: %d forbidden include(s)\n", failures
        exit 1
    }
    print "check-layers: clean"
}'
