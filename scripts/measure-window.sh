#!/usr/bin/env bash
# Memory (resident set) and CPU share of the game in a window during a match against the
# computer. With no display given it starts a virtual one (Xvfb), so it also runs on a machine
# without a screen or a GPU. Extra arguments go to the game; the environment may choose the
# renderer (TUMBLESHOT_RENDERER=software|accelerated).
#
#   scripts/measure-window.sh [--seconds N] [--warmup N] [--binary PATH] [-- game arguments]
#
# Prints one line: the renderer the game chose, the peak and final RSS, and the CPU share of one
# core over the measured seconds (after the warm-up).
set -euo pipefail
seconds=20
warmup=5
binary=build/tumbleshot
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ -x "$binary" ] || { echo "measure-window: no game at $binary (build it first)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "measure-window: no DISPLAY and no Xvfb" >&2; exit 2; }
  display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 540x960x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  sleep 1
fi

SDL_VIDEODRIVER=x11 "$binary" --scene VsComputer --data-dir "$work/data" --verbose "$@" \
  >"$work/out" 2>"$work/err" &
game=$!

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$game/status"; }

sleep "$warmup"
kill -0 "$game" 2>/dev/null || { echo "measure-window: the game ended early:" >&2; cat "$work/err" >&2; exit 1; }
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
peak=0
for _ in $(seq 1 $((seconds * 4))); do
  kill -0 "$game" 2>/dev/null || break
  rss=$(rss_kb)
  [ "$rss" -gt "$peak" ] && peak=$rss
  sleep 0.25
done
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)
final=$(rss_kb)
renderer=$(grep -o 'render: [^;]*' "$work/err" | head -n 1 || true)
awk -v t0="$start_ticks" -v t1="$end_ticks" -v n0="$start_ns" -v n1="$end_ns" -v hz="$ticks" \
  -v peak="$peak" -v final="$final" -v r="${renderer:-render: (not logged)}" 'BEGIN {
    wall = (n1 - n0) / 1e9
    printf "%s; RSS peak %.1f MB, final %.1f MB; CPU %.1f%% of a core over %.0f s\n",
      r, peak / 1024, final / 1024, 100 * (t1 - t0) / hz / wall, wall }'
