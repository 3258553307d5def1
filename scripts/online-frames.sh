#!/usr/bin/env bash
# No frame waits on the network: the longest main-thread frame (TS_FRAME_TIMES, the loop's 1 ms
# rest included) of headless online games whose server misbehaves, each through its own proxy:
#   hang at start   the server accepts and never answers, from the first byte
#   hang mid-match  the guest's server goes silent (open connections and new ones alike)
#   drop mid-match  the guest's connections are reset and refused until the game gives up
#   clean match     nothing breaks: the same loop's frames on this machine, for comparison
# Exits 0 when every game's longest frame is under 4 ms.
#
#   scripts/online-frames.sh
set -euo pipefail
source "$(dirname "$0")/online-lib.sh"
budget_ms=4

# A host and a guest, each through a proxy of its own; sets host_pid, guest_pid, guest_control.
meet() {
  local name="$1"
  start_server "$name-server"
  start_proxy "$name-host-proxy" "$server_port" 0 0
  TS_FRAME_TIMES="$work/$name-host.frames" start_game "$name-host" "$proxy_port" --create --seed 31
  host_pid=$game_pid
  local code
  code="$(room_code "$work/$name-host.log")"
  start_proxy "$name-guest-proxy" "$server_port" 0 0
  guest_control=$proxy_control
  TS_FRAME_TIMES="$work/$name-guest.frames" start_game "$name-guest" "$proxy_port" --join "$code" \
    --seed 32
  guest_pid=$game_pid
  wait_for_line "$work/$name-guest.log" '^online: seat 2' 30 >/dev/null
}

hang_at_start() {
  trap stop_started EXIT
  started_pids=()
  start_server hang-start-server
  start_proxy hang-start-proxy "$server_port" 0 0
  proxy_command "$proxy_control" freeze
  TS_FRAME_TIMES="$work/hang-start.frames" start_game hang-start "$proxy_port" --quick --seed 33
  wait_game "$game_pid" 120 || true
}

# mid_match NAME [COMMAND]: the proxy command that breaks the guest's server 6 s into the match;
# without one the match is played out.
mid_match() {
  trap stop_started EXIT
  started_pids=()
  meet "$1"
  if [ -n "${2:-}" ]; then
    sleep 6
    proxy_command "$guest_control" "$2"
  fi
  wait_game "$guest_pid" 900 || true
  wait_game "$host_pid" 900 || true
}

# One after another: node processes starting side by side stall every process on the machine
# for a few milliseconds, which is not what is measured here.
# Each in a subshell of its own, which stops what it started when it ends.
(hang_at_start) >/dev/null 2>&1
(mid_match hang freeze) >/dev/null 2>&1
(mid_match drop "down 600") >/dev/null 2>&1
(mid_match clean) >/dev/null 2>&1

status=0
for game_name in hang-start hang-host hang-guest drop-host drop-guest clean-host clean-guest; do
  frames="$(head -n 1 "$work/$game_name.frames" 2>/dev/null || echo "no frame times")"
  ending="$(grep -m1 -E '^result: |no room|nobody came' "$work/$game_name.log" || echo "no result line")"
  echo "$game_name: $frames | $ending"
  sed -n '2,$s/^/    /p' "$work/$game_name.frames" 2>/dev/null || true
  longest="$(echo "$frames" | sed -nE 's/.* longest_ms ([0-9.]+) .*/\1/p')"
  if [ -z "$longest" ] || ! awk -v l="$longest" -v b="$budget_ms" 'BEGIN { exit !(l < b) }'; then
    echo "FAILED $game_name: the longest frame is not under $budget_ms ms"
    status=1
  fi
done
echo "logs in $work"
exit "$status"
