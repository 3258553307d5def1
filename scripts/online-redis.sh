#!/usr/bin/env bash
# Two room server processes sharing one Redis (redis-server, installed by server-deps.sh when
# missing), each advertising its own address. A game creates a private room through server A
# and another joins it by its code through server B; two more games take a quick match, one
# through each server. Every match must be played out and decided alike on both sides.
#
#   scripts/online-redis.sh [--until-start]
# --until-start stops each pair once both sides have the same board seed (a bounded check).
set -euo pipefail
until_start=0
[ "${1:-}" = "--until-start" ] && until_start=1
source "$(dirname "$0")/online-lib.sh"

free_port() {
  "$node_bin" -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => {
    console.log(s.address().port); s.close(); });'
}

redis_port="$(free_port)"
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no \
  >"$work/redis.log" 2>&1 &
started_pids+=("$!")
wait_for_line "$work/redis.log" 'Ready to accept connections' 10 >/dev/null
redis_url="redis://127.0.0.1:$redis_port"

port_a="$(free_port)"
port_b="$(free_port)"
env PORT="$port_a" HOST=127.0.0.1 REDIS_URL="$redis_url" PUBLIC_ADDRESS="127.0.0.1:$port_a" \
  "$node_bin" "$root/server/src/main.js" >"$work/server-a.log" 2>&1 &
started_pids+=("$!")
env PORT="$port_b" HOST=127.0.0.1 REDIS_URL="$redis_url" PUBLIC_ADDRESS="127.0.0.1:$port_b" \
  "$node_bin" "$root/server/src/main.js" >"$work/server-b.log" 2>&1 &
started_pids+=("$!")
wait_for_line "$work/server-a.log" '^listening on' 30 >/dev/null
wait_for_line "$work/server-b.log" '^listening on' 30 >/dev/null
echo "redis on $redis_port; server A on $port_a, server B on $port_b"

start_game code-host "$port_a" --create --seed 11
code_host=$game_pid
code="$(room_code "$work/code-host.log")"
start_game code-guest "$port_b" --join "$code" --seed 12
code_guest=$game_pid
start_game quick-a "$port_a" --quick --seed 13
quick_a=$game_pid
start_game quick-b "$port_b" --quick --seed 14
quick_b=$game_pid

status=0
# check_pair NAME HOST_PID HOST_LOG GUEST_PID GUEST_LOG
check_pair() {
  local name="$1" seed_a seed_b
  seed_a="$(wait_for_line "$3" '^online: seat' 60 | sed 's/.*board seed //')" || true
  seed_b="$(wait_for_line "$5" '^online: seat' 60 | sed 's/.*board seed //')" || true
  if [ -z "$seed_a" ] || [ "$seed_a" != "$seed_b" ]; then
    echo "FAILED $name: the two games are not in one room (board seeds '$seed_a' '$seed_b')"
    status=1
    return
  fi
  if [ "$until_start" = 1 ]; then
    echo "$name: both games in one room, board seed $seed_a"
    return
  fi
  local ex_a=0 ex_b=0 res_a res_b
  wait_game "$2" 900 || ex_a=$?
  wait_game "$4" 900 || ex_b=$?
  res_a="$(result_of "$3")"
  res_b="$(result_of "$5")"
  echo "$name: exit $ex_a $ex_b | $res_a | $res_b"
  if [ "$ex_a" != 0 ] || [ "$ex_b" != 0 ] || [ "$res_a" != "$res_b" ] \
      || ! echo "$res_a" | grep -qE '^result: player [12] wins .* s of game time; resyncs [0-9]+$'; then
    echo "FAILED $name: not decided alike on both sides"
    status=1
  fi
}
check_pair "room $code (created through A, joined through B)" \
  "$code_host" "$work/code-host.log" "$code_guest" "$work/code-guest.log"
check_pair "quick match (one through A, one through B)" \
  "$quick_a" "$work/quick-a.log" "$quick_b" "$work/quick-b.log"
echo "logs in $work"
exit "$status"
