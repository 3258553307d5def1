#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: a window where there is a display,
# otherwise a headless demo that explains what it did.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target tumbleshot
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/tumbleshot "$@"
fi
exec build/tumbleshot --headless --autoplay "$@"
