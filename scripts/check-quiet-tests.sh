#!/usr/bin/env bash
# Fails when a test that passed printed anything besides GoogleTest's own lines, read from the
# JUnit file that `ctest --output-junit FILE` writes (it keeps every test's output). A test that
# means to provoke a warning captures it; anything else on the terminal is noise that hides the
# line that matters when something does go wrong.
#
#   scripts/check-quiet-tests.sh build/test-output.xml
set -euo pipefail
junit=${1:?usage: check-quiet-tests.sh JUNIT_FILE}
[ -f "$junit" ] || { echo "check-quiet-tests: no $junit" >&2; exit 2; }

awk '
BEGIN {
    own = "^(|Note: Google Test filter = .*|Running main\\(\\) from .*|\\[(==========|----------| RUN      |       OK |  PASSED  |  SKIPPED )\\].*)$"
    noisy = 0
}
/<testcase / {
    name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
}
/<system-out>/ { inside = 1; skipping = 0; sub(/.*<system-out>/, "") }
inside {
    line = $0
    last = sub(/<\/system-out>.*/, "", line)
    # A skipped test says why, between "file:line: Skipped" and its [  SKIPPED ] line.
    if (line ~ /: Skipped$/) skipping = 1
    if (line ~ /^\[  SKIPPED \]/) skipping = 0
    if (!skipping && line !~ own) {
        if (!(name in shown)) printf "%s printed:\n", name
        shown[name] = 1
        printf "    %s\n", line
        noisy++
    }
    if (last) inside = 0
}
END {
    if (noisy > 0) {
        printf "check-quiet-tests: %d line(s) from passing tests besides GoogleTest'"'"'s own\n", noisy
        exit 1
    }
    print "check-quiet-tests: quiet"
}' "$junit"
