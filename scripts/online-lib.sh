# Shared by the scripts/online-*.sh runs: the room server, the delay proxy and game processes,
# each started in the background with its output in $work, and stopped (by its own pid) on exit.
# Source it; it sets root, work, node_bin and game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${TS_BINARY:-$root/build/tumbleshot}"
[ -x "$game" ] || { echo "no game at $game: build the tumbleshot target first" >&2; exit 2; }
node_bin="$("$root/scripts/server-deps.sh" | tail -n 1)"
work="${ONLINE_WORK:-$(mktemp -d "${TMPDIR:-/tmp}/tumbleshot-online.XXXXXX")}"
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
started_pids=()

# A background subshell that starts processes of its own sets this trap again (with
# `trap 'exit 143' TERM`), so that the TERM sent here reaches its processes too.
stop_started() {
  local pid
  for pid in "${started_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${started_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
}
trap stop_started EXIT
trap 'exit 143' TERM INT

# wait_for_line FILE REGEX SECONDS: prints the first line of FILE matching REGEX; fails after SECONDS.
wait_for_line() {
  local file="$1" regex="$2" end=$((SECONDS + $3)) line
  while [ "$SECONDS" -le "$end" ]; do
    line="$(grep -m1 -E "$regex" "$file" 2>/dev/null || true)"
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    sleep 0.1
  done
  echo "no line matching '$regex' in $file within $3 s" >&2
  return 1
}

# start_server NAME [VAR=VALUE...]: a room server on a free port; sets server_port and server_pid.
start_server() {
  local name="$1"
  shift
  env PORT=0 HOST=127.0.0.1 "$@" "$node_bin" "$root/server/src/main.js" >"$work/$name.log" 2>&1 &
  server_pid=$!
  started_pids+=("$server_pid")
  server_port="$(wait_for_line "$work/$name.log" '^listening on' 30 | sed 's/.*://')"
}

# start_proxy NAME TARGET_PORT DELAY_MS JITTER_MS: sets proxy_port and proxy_control.
start_proxy() {
  "$node_bin" "$root/server/tools/delay_proxy.js" --target "127.0.0.1:$2" --delay-ms "$3" \
    --jitter-ms "$4" >"$work/$1.log" 2>&1 &
  started_pids+=("$!")
  local line
  line="$(wait_for_line "$work/$1.log" '^proxy on' 10)"
  proxy_port="$(echo "$line" | sed -E 's/^proxy on [^:]+:([0-9]+) .*/\1/')"
  proxy_control="$(echo "$line" | sed -E 's/.* control ([0-9]+)$/\1/')"
}

# proxy_command CONTROL_PORT COMMAND: sends one command to a proxy and checks its "ok".
proxy_command() {
  local answer
  exec 7<>"/dev/tcp/127.0.0.1/$1"
  echo "$2" >&7
  read -r -t 5 answer <&7
  exec 7>&-
  [ "$answer" = "ok" ] || { echo "proxy said '$answer' to '$2'" >&2; return 1; }
}

# start_game NAME PORT ARGS...: a headless autoplay game process; sets game_pid.
start_game() {
  local name="$1" port="$2"
  shift 2
  "$game" online --server "ws://127.0.0.1:$port" --autoplay \
    --headless --data-dir "$work/$name.data" "$@" >"$work/$name.log" 2>&1 &
  game_pid=$!
  started_pids+=("$game_pid")
}

# wait_game PID SECONDS: its exit status; a game still running after SECONDS is killed (137).
wait_game() {
  (sleep "$2" && kill -9 "$1") >/dev/null 2>&1 &
  local watchdog=$! status=0
  wait "$1" || status=$?
  # Not waited on: bash then complains about it from the exit trap of a subshell.
  kill "$watchdog" 2>/dev/null || true
  return "$status"
}

# room_code LOG: the code a --create game printed.
room_code() {
  wait_for_line "$1" '^room: ' 30 | sed -E 's/^room: ([A-Z0-9]+).*/\1/'
}

result_of() {
  grep -m1 '^result: ' "$1" || echo "no result"
}
