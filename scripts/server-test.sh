#!/usr/bin/env bash
# Runs the room server's tests under Node's test runner (installs Node 22, redis-server and the
# pinned packages first when they are missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
node_bin="$("$root/scripts/server-deps.sh" | tail -n 1)"
cd "$root/server"
exec "$node_bin" --test --test-concurrency=1 --test-timeout=60000 "test/*.test.js"
