#!/usr/bin/env bash
# The bounded online checks, side by side, in about a minute: drops (a killed side loses after a
# 5 s pause; a cut side comes back and the match is decided), a rule-breaking client refused
# beside a real game, and two servers on one Redis seating a room across them. Needs the built
# game (build/tumbleshot or TS_BINARY); exits 0 when all passed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/tumbleshot-online-checks.XXXXXX")"
pids=()
trap 'for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done' EXIT
ONLINE_WORK="$work/drops" "$here/online-drops.sh" --quick >"$work/drops.out" 2>&1 &
pids+=("$!")
ONLINE_WORK="$work/rogue" "$here/online-rogue.sh" >"$work/rogue.out" 2>&1 &
pids+=("$!")
ONLINE_WORK="$work/redis" "$here/online-redis.sh" --until-start >"$work/redis.out" 2>&1 &
pids+=("$!")
status=0
for i in 0 1 2; do
  name=(drops rogue redis)
  if ! wait "${pids[$i]}"; then
    status=1
    echo "online check ${name[$i]} FAILED:"
    cat "$work/${name[$i]}.out"
  fi
done
[ "$status" = 0 ] && echo "online checks passed (logs in $work)"
exit "$status"
