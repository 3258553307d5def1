#!/usr/bin/env bash
# Shows that a layer's include root holds the layers: with the include flags its sources are
# built with, every header of the layer itself and one of each layer it may include are found,
# and no header of any other folder is. What a layer may include comes from check-layers.sh, so
# the build and the script cannot drift apart.
#   probe-include-roots.sh LAYER COMPILER [-I...]
set -euo pipefail
layer=${1:?a layer (match, assets/scenes, tests/engine, ...)}
cxx=${2:?a compiler}
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
allowed=" $layer $("$source_dir/scripts/check-layers.sh" --may "$layer") "
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Preprocesses `#include "HEADER"` from a folder of its own, so that nothing beside the probe can
# be found; its messages go to $work/said.
found() {
    printf '#include "%s"\n' "$1" > "$work/probe.cpp"
    (cd "$work" && "$cxx" -std=c++20 -E probe.cpp -o /dev/null "${@:2}" 2> "$work/said")
}

for folder in platform engine base home match pieces opponent services assets/scenes app; do
    headers=$(cd "$source_dir" && find "$folder" -name '*.h' | sort)
    [ -n "$headers" ] || continue
    if [[ "$allowed" == *" $folder "* ]]; then
        # All of the layer's own headers (each must stand on what the layer sees), one of the rest.
        [ "$folder" = "$layer" ] || headers=$(head -n 1 <<< "$headers")
        for header in $headers; do
            if ! found "$header" "$@"; then
                echo "$layer: \"$header\" is not found or includes what $layer may not see:"
                head -n 3 "$work/said"
                failures=$((failures + 1))
            fi
        done
    else
        header=$(head -n 1 <<< "$headers")
        if found "$header" "$@"; then
            echo "$layer: \"$header\" compiles, but $layer may not include $folder/"
            failures=$((failures + 1))
        elif ! grep -q "$header" "$work/said"; then
            echo "$layer: \"$header\" failed for another reason than not being found:"
            head -n 3 "$work/said"
            failures=$((failures + 1))
        fi
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "probe-include-roots: $failures wrong answer(s) for $layer"
    exit 1
fi
# A passing test run is quiet: success says nothing.
