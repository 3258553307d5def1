#!/usr/bin/env bash
# Installs what the room server needs: Node 22 or newer (from the npm registry, for the server
# alone, when the system's is older), redis-server for its tests, and its pinned npm packages.
# Safe to run again. Prints the path of the node it chose on its last line.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
server="$root/server"
tools="$server/.tools"

node_major() { "$1" -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0; }

node_bin=""
if command -v node >/dev/null && [ "$(node_major node)" -ge 22 ]; then
  node_bin="$(command -v node)"
elif [ -x "$tools/node_modules/node/bin/node" ] && [ "$(node_major "$tools/node_modules/node/bin/node")" -ge 22 ]; then
  node_bin="$tools/node_modules/node/bin/node"
else
  echo "server-deps: installing Node 22 for the server into $tools" >&2
  mkdir -p "$tools"
  npm install --prefix "$tools" --no-save --no-audit --no-fund --loglevel=error node@22 >&2
  node_bin="$tools/node_modules/node/bin/node"
  [ "$(node_major "$node_bin")" -ge 22 ] || { echo "server-deps: Node 22 did not install" >&2; exit 1; }
fi

if ! command -v redis-server >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "server-deps: installing redis-server" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends redis-server >&2
fi

# npm ci again only when the lockfile changed since the last install.
stamp="$server/node_modules/.lock-stamp"
if [ ! -f "$stamp" ] || ! cmp -s "$stamp" "$server/package-lock.json"; then
  echo "server-deps: npm ci" >&2
  (cd "$server" && PATH="$(dirname "$node_bin"):$PATH" npm ci --no-audit --no-fund --loglevel=error >&2)
  cp "$server/package-lock.json" "$stamp"
fi
echo "$node_bin"
