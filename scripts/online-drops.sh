#!/usr/bin/env bash
# Drops in the middle of an online match, each player behind its own delay proxy (150 ms +- 50 ms
# each way). Killed: the guest's process dies mid-match; the host must win once the pause runs
# out. Cut: the guest's TCP connections are reset (and refused for 3 s) twice mid-match, its
# process untouched; it must come back within the pause and the match be decided alike on both.
#
#   scripts/online-drops.sh [--quick]
# --quick: no delay, and a 5 s pause for the killed case, so the whole run takes about a minute.
set -euo pipefail
quick=0
[ "${1:-}" = "--quick" ] && quick=1
source "$(dirname "$0")/online-lib.sh"

delay=150 jitter=50 pause=30
[ "$quick" = 1 ] && delay=0 jitter=0 pause=5
"$node_bin" -e '
  const fs = require("fs");
  const rules = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
  rules.clock.reconnectSeconds = Number(process.argv[3]);
  fs.writeFileSync(process.argv[2], JSON.stringify(rules));' \
  "$root/server/rules.json" "$work/rules.json" "$pause"

# A host and a guest through proxies of their own to a server of their own; sets host_pid,
# guest_pid and guest_control.
meet() {
  local name="$1"
  start_server "$name-server" RULES_FILE="$work/rules.json" ROOM_LOG=1
  start_proxy "$name-host-proxy" "$server_port" "$delay" "$jitter"
  start_game "$name-host" "$proxy_port" --create --seed 21
  host_pid=$game_pid
  local code
  code="$(room_code "$work/$name-host.log")"
  start_proxy "$name-guest-proxy" "$server_port" "$delay" "$jitter"
  guest_control=$proxy_control
  start_game "$name-guest" "$proxy_port" --join "$code" --seed 22
  guest_pid=$game_pid
  wait_for_line "$work/$name-guest.log" '^online: seat 2' 30 >/dev/null
}

killed_case() {
  trap stop_started EXIT
  started_pids=()
  meet killed
  sleep 8
  kill -9 "$guest_pid"
  local killed_at=$SECONDS status=0
  wait_for_line "$work/killed-host.log" 'seat 2 dropped' 30 >/dev/null || status=1
  local host_status=0
  wait_game "$host_pid" $((pause + 60)) || host_status=$?
  local result waited=$((SECONDS - killed_at))
  result="$(result_of "$work/killed-host.log")"
  echo "killed: the host exited $host_status ${waited} s after the kill; $result"
  case "$result" in
    "result: player 1 wins"*"the room ended the match: abandoned; resyncs "*) ;;
    *) status=1 ;;
  esac
  [ "$host_status" = 0 ] && [ "$waited" -ge $((pause - 1)) ] || status=1
  [ "$status" = 0 ] || echo "FAILED killed: the host did not win after the pause"
  return "$status"
}

cut_case() {
  trap stop_started EXIT
  started_pids=()
  meet cut
  local status=0 round
  for round in 1 2; do
    sleep 8
    proxy_command "$guest_control" "down 3"
    echo "cut: the guest's connections reset, refused for 3 s (cut $round)"
    local end=$((SECONDS + 40))
    until [ "$(grep -c 'seat 2 is back' "$work/cut-host.log" || true)" -ge "$round" ]; do
      [ "$SECONDS" -lt "$end" ] || { echo "cut $round: the guest did not come back"; status=1; break; }
      sleep 0.2
    done
  done
  local host_status=0 guest_status=0
  wait_game "$host_pid" 900 || host_status=$?
  wait_game "$guest_pid" 900 || guest_status=$?
  local a b
  a="$(result_of "$work/cut-host.log")"
  b="$(result_of "$work/cut-guest.log")"
  echo "cut: exit $host_status $guest_status | $a | $b"
  echo "cut: the guest saw $(grep -c 'connection lost' "$work/cut-guest.log" || true) drops," \
    "the host $(grep -c 'dropped; waiting' "$work/cut-host.log" || true) pauses"
  # The side that was away held its clock while it was gone, so only the board must agree.
  local board_a board_b
  board_a="$(echo "$a" | sed -E 's/ in [0-9.]+ s of game time//')"
  board_b="$(echo "$b" | sed -E 's/ in [0-9.]+ s of game time//')"
  if [ "$status" != 0 ] || [ "$host_status" != 0 ] || [ "$guest_status" != 0 ] \
      || [ "$board_a" != "$board_b" ] \
      || ! echo "$a" | grep -qE '^result: player [12] wins .* s of game time; resyncs [0-9]+$'; then
    echo "FAILED cut: the match did not go on to the same decided end on both sides"
    return 1
  fi
}

echo "delay ${delay} ms +- ${jitter} ms each way; the pause is ${pause} s"
killed_case >"$work/killed.out" 2>&1 &
killed=$!
cut_case >"$work/cut.out" 2>&1 &
cut=$!
started_pids+=("$killed" "$cut")
status=0
wait "$killed" || status=1
wait "$cut" || status=1
cat "$work/killed.out" "$work/cut.out"
echo "logs in $work"
exit "$status"
