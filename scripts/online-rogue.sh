#!/usr/bin/env bash
# A rule-breaking scripted client against the real server, beside a real game process: the game
# creates a private room, server/tools/rogue_client.js takes the other seat, shoots out of turn
# and sends impossible shots (each must be refused and never reach the game), then forfeits.
# Exits 0 when every refusal came as it should and the game won the forfeited match.
#
#   scripts/online-rogue.sh
set -euo pipefail
source "$(dirname "$0")/online-lib.sh"

# The build key the game sends, as the game itself makes it.
build_key="$("$game" online --build-key)"

start_server server
start_game host "$server_port" --create --seed 7
host_pid=$game_pid
code="$(room_code "$work/host.log")"
rogue_status=0
(cd "$root/server" && "$node_bin" tools/rogue_client.js --server "ws://127.0.0.1:$server_port" \
  --join "$code" --build-key "$build_key") | tee "$work/rogue.log" || rogue_status=$?
host_status=0
wait_game "$host_pid" 120 || host_status=$?
host_result="$(result_of "$work/host.log")"
echo "game (seat 1): exit $host_status; $host_result"
status=0
[ "$rogue_status" = 0 ] || { echo "FAILED: the rogue client's checks (exit $rogue_status)"; status=1; }
case "$host_result" in
  "result: player 1 wins"*"the room ended the match: left; resyncs "*) ;;
  *) echo "FAILED: the game did not win the forfeited match"; status=1 ;;
esac
[ "$host_status" = 0 ] || { echo "FAILED: the game exited $host_status"; status=1; }
echo "logs in $work"
exit "$status"
