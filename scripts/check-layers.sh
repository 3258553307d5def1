#!/usr/bin/env bash
# Fails when a source file includes across a forbidden layer edge, or when a game folder or
# platform/ includes anything but the standard library and the repository's own headers. The
# layers, lowest first:
#   platform < engine; platform < base < home < match < pieces < opponent; match < services;
#   every game folder < assets/scenes < app. Tests and benchmarks may include anything, except
#   that the engine's tests see only the engine (they link nothing else).
# A quoted include is resolved as the compiler would: beside the including file first (so
# "../pieces/x.h" counts as pieces/), then from the repository root.
# `check-layers.sh --may LAYER` prints the layers LAYER may include besides itself.
set -euo pipefail
cd "$(dirname "$0")/.."

may_table='
    may["platform"] = ""
    may["engine"] = "platform"
    may["base"] = "platform"
    may["home"] = "platform base"
    may["match"] = "platform base home"
    may["pieces"] = "platform base home match"
    may["opponent"] = "platform base home match pieces"
    may["services"] = "platform base home match"
    may["assets/scenes"] = "platform base home match pieces opponent services"
    may["app"] = "platform engine base home match pieces opponent services assets/scenes"
    may["tests/engine"] = "platform engine"
'

if [ "${1:-}" = "--may" ]; then
    awk -v layer="${2:?--may needs a layer}" "BEGIN { $may_table
        if (!(layer in may)) { print \"check-layers: no layer \" layer > \"/dev/stderr\"; exit 2 }
        print may[layer] }"
    exit
fi

{
    # First the repository's files, then a blank line, then the include lines.
    git ls-files --cached --others --exclude-standard
    echo
    git grep --untracked -n -E '^#[[:space:]]*include[[:space:]]*[<"]' -- '*.cpp' '*.h' '*.hpp'
} | awk '
function layer(path) {
    if (path ~ /^tests\/engine\//) return "tests/engine"
    if (path ~ /^assets\/scenes\//) return "assets/scenes"
    if (path ~ /^(platform|engine|base|home|match|pieces|opponent|services|app)\//) {
        sub(/\/.*/, "", path)
        return path
    }
    return ""
}
# "a/b/../c/./d.h" as "a/c/d.h"; a path that climbs above the root comes back empty.
function normal(path,    parts, n, i, out, depth, kept) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") {
            if (depth == 0) return ""
            depth--
            continue
        }
        kept[++depth] = parts[i]
    }
    out = ""
    for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") kept[i]
    return out
}
function dir(path) {
    if (path !~ /\//) return ""
    sub(/\/[^\/]*$/, "", path)
    return path
}
function complain(message) {
    printf "%s:%s: %s\n", file, line, message
    failures++
}
BEGIN {
    # What each layer may include besides itself.
    '"$may_table"'
    # Layers that see no library at all: the standard library and the repository only.
    game["platform"] = game["base"] = game["home"] = game["match"] = game["pieces"] = 1
    game["opponent"] = game["services"] = game["assets/scenes"] = 1
    failures = 0
    listing = 1
}
listing {
    if ($0 == "") listing = 0
    else known[$0] = 1
    next
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    from = layer(file)
    if (from == "") next
    target = text
    sub(/^#[[:space:]]*include[[:space:]]*/, "", target)
    if (target ~ /^"/) {
        sub(/^"/, "", target); sub(/".*/, "", target)
        beside = normal((dir(file) == "" ? "" : dir(file) "/") target)
        if (beside != "" && beside in known) resolved = beside
        else if (target in known) resolved = target
        else {
            if (from in game)
                complain(from " may include only the repository'"'"'s own headers in quotes: \"" target "\"")
            next
        }
        to = layer(resolved)
        if (to == "" && (from in game)) {
            complain(from " may not include \"" target "\" (outside the layers)")
        } else if (to != "" && to != from && index(" " may[from] " ", " " to " ") == 0) {
            complain(from " may not include \"" target "\" (" to ")")
        }
    } else if (from in game) {
        sub(/^</, "", target); sub(/>.*/, "", target)
        # The standard library names its headers without an extension or a folder.
        if (target !~ /^[a-z_0-9]+$/)
            complain(from " may not include a library header: <" target ">")
    }
}
END {
    if (failures > 0) {
        printf "check-layers: %d forbidden include(s)\n", failures
        exit 1
    }
    print "check-layers: clean"
}'
