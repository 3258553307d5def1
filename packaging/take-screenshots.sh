#!/usr/bin/env bash
# Takes the store screenshots with the game's headless screenshot mode, into OUT_DIR: the
# tutorial of a first run, the home screen, and a match against the computer before the break.
# The names are the ones the metainfo lists.
#
#   packaging/take-screenshots.sh GAME_BINARY OUT_DIR
set -euo pipefail
game=${1:?usage: take-screenshots.sh GAME_BINARY OUT_DIR}
out=${2:?usage: take-screenshots.sh GAME_BINARY OUT_DIR}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run() { "$game" --headless --offline --data-dir "$data" "$@" >/dev/null; }
shoot() {
  local name=$1
  shift
  run "$@" --screenshot "$out/$name.png"
}
# One player's data throughout: the first start shows the tutorial; the home screen's first
# visit asks for a name, so the picture of it is taken at the next.
shoot tutorial --frames 400
run --scene HomeScene --frames 30
shoot home --scene HomeScene --frames 400
shoot match --scene VsComputer --frames 150
