#!/usr/bin/env bash
# Plays whole online matches between two headless autoplay game processes through one room
# server, several pairs at once, and checks each: decided, the same result line on both sides,
# and no resync left unresolved. With --delay-ms every connection goes through the delay proxy.
#
#   scripts/online-matches.sh [--matches 100] [--parallel 10] [--delay-ms 0] [--jitter-ms 0]
#       [--time-limit 3600]
# The game is build/tumbleshot (or TS_BINARY); logs stay in ONLINE_WORK (a new temporary folder
# by default). Exits 0 when every match passed.
set -euo pipefail
matches=100 parallel=10 delay=0 jitter=0 limit=3600
while [ $# -gt 0 ]; do
  case "$1" in
    --matches) matches="$2" ;;
    --parallel) parallel="$2" ;;
    --delay-ms) delay="$2" ;;
    --jitter-ms) jitter="$2" ;;
    --time-limit) limit="$2" ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift 2
done
source "$(dirname "$0")/online-lib.sh"

start_server server
port="$server_port"
if [ "$delay" != 0 ] || [ "$jitter" != 0 ]; then
  start_proxy proxy "$server_port" "$delay" "$jitter"
  port="$proxy_port"
fi
began=$SECONDS
# A match's budget: the game's own bounds on waiting for the seat and on the match.
match_limit=$((25 * 60))

# One match: a host creates a private room, a guest joins it by the code; one summary line.
play_match() {
  local i="$1"
  trap stop_started EXIT
  started_pids=()
  local host="m$i.host" guest="m$i.guest" code status_host=0 status_guest=0 from=$SECONDS
  start_game "$host" "$port" --create --seed $((2 * i + 1))
  local host_pid=$game_pid
  if ! code="$(room_code "$work/$host.log")"; then
    echo "match $i: no room code" >"$work/m$i.summary"
    return
  fi
  start_game "$guest" "$port" --join "$code" --seed $((2 * i + 2))
  local guest_pid=$game_pid
  wait_game "$host_pid" "$match_limit" || status_host=$?
  wait_game "$guest_pid" "$match_limit" || status_guest=$?
  local a b
  a="$(result_of "$work/$host.log")"
  b="$(result_of "$work/$guest.log")"
  echo "match $i room $code exit $status_host $status_guest wall $((SECONDS - from)) s | $a | $b" \
    >"$work/m$i.summary"
}

match_pids=()
alive_matches() {
  local pid n=0
  for pid in "${match_pids[@]}"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done
  echo "$n"
}
for ((i = 0; i < matches; i++)); do
  while [ "$(alive_matches)" -ge "$parallel" ]; do sleep 0.5; done
  if [ $((SECONDS - began)) -ge "$limit" ]; then
    echo "time limit reached: $i matches started" >&2
    matches=$i
    break
  fi
  play_match "$i" &
  match_pids+=("$!")
  started_pids+=("$!")
done
for pid in "${match_pids[@]}"; do wait "$pid" || true; done

decided=0 same=0 resyncs=0 unresolved=0 failed=0 wall=0
for ((i = 0; i < matches; i++)); do
  line="$(cat "$work/m$i.summary" 2>/dev/null || echo "match $i: no summary")"
  a="$(echo "$line" | awk -F' [|] ' '{print $2}')"
  b="$(echo "$line" | awk -F' [|] ' '{print $3}')"
  n=$(( $(echo "$a" | sed -nE 's/.*; resyncs ([0-9]+)$/\1/p' || true) + 0 ))
  resyncs=$((resyncs + n))
  ok=1
  # Decided on the board: a winner, and nothing said after the game time but the resyncs.
  wall=$((wall + $(echo "$line" | sed -nE 's/.* wall ([0-9]+) s [|].*/\1/p' || true) + 0))
  if echo "$line" | grep -q ' exit 0 0 wall ' \
      && echo "$a" | grep -qE '^result: player [12] wins .* s of game time; resyncs [0-9]+$'; then
    decided=$((decided + 1))
  else
    ok=0
  fi
  if [ -n "$a" ] && [ "$a" = "$b" ]; then same=$((same + 1)); else ok=0; fi
  if [ "$ok" = 0 ]; then
    failed=$((failed + 1))
    unresolved=$((unresolved + n))
    echo "FAILED $line"
  fi
done
summary="matches $matches ($parallel at once, delay ${delay} ms +- ${jitter} ms each way):"
summary+=" decided $decided, same result on both sides $same, resyncs $resyncs"
summary+=" (unresolved $unresolved); wall $((SECONDS - began)) s, $((wall / (matches > 0 ? matches : 1))) s a match"
echo "$summary"
echo "logs in $work"
[ "$failed" = 0 ] && [ "$matches" -gt 0 ]
