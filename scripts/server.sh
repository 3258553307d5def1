#!/usr/bin/env bash
# Starts the room server. PORT and HOST (default 127.0.0.1:2567); REDIS_URL to share rooms with
# other server processes; PUBLIC_ADDRESS for the host:port this process tells clients to use.
# ROOM_LOG=1 prints a JSON line for each seat change and each message a player sent.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
node_bin="$("$root/scripts/server-deps.sh" | tail -n 1)"
exec "$node_bin" "$root/server/src/main.js"
