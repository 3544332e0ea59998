#!/usr/bin/env bash
# Measures the game in a window, on a display that is already up (DISPLAY,
# e.g. `Xvfb :N -screen 0 720x1280x24 &`), each run in a fresh data folder:
#  1. the idle lobby: the processor share over IDLE_SECONDS, once the lobby
#     has settled (SETTLE_SECONDS after the start);
#  2. PLAY_SECONDS of play by the level bot, dragging through the window's
#     input queue, lobby to level to lobby, drawing capped at DRAW_FPS.
# For each run: peak resident memory (VmHWM), the sampled peak split into
# anonymous pages (heap, stacks, the driver's buffers) and file pages (the
# libraries' code), the renderer, and game time against wall time as the
# game reports it on closing, and the play's processor share. HEAPTRACK=1 plays once more under heaptrack
# and prints its peak heap (the game runs slower there: read only its
# memory).
#   DISPLAY=:N scripts/measure_window.sh [GAME]
# Environment: IDLE_SECONDS (30), SETTLE_SECONDS (10), PLAY_SECONDS (300),
# DRAW_FPS (15), HEAPTRACK (0). Other variables reach the game as they are
# (SDL_RENDER_DRIVER=opengl, say, to measure the GL path).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/game}
idle=${IDLE_SECONDS:-30}
settle=${SETTLE_SECONDS:-10}
play=${PLAY_SECONDS:-300}
fps=${DRAW_FPS:-15}
: "${DISPLAY:?set DISPLAY to the display to measure on}"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
kib() { awk -v k="$2" '$1 == k":" {print $2}' "$1"; }

# Starts the game with the given arguments in a fresh folder, samples its
# memory every second for `seconds` (the processor share over the last
# `idle` of them when idle is set), closes it and prints the results.
run() {
  local label=$1 seconds=$2 measure_idle=$3
  shift 3
  local data="$work/$label" out="$work/$label.out"
  mkdir -p "$data"
  GAME_DATA_DIR="$data" "$@" >"$out" 2>&1 &
  local pid=$!
  local peak=0 peak_anon=0 peak_file=0 t0=0 c0=0 cpu=""
  for ((s = 1; s <= seconds; ++s)); do
    sleep 1
    kill -0 "$pid" 2>/dev/null || { echo "$label: the game ended early" >&2; cat "$out" >&2; return 1; }
    local rss anon
    rss=$(kib "/proc/$pid/smaps_rollup" Rss)
    anon=$(kib "/proc/$pid/smaps_rollup" Anonymous)
    if ((rss > peak)); then peak=$rss peak_anon=$anon peak_file=$((rss - anon)); fi
    # The lobby's share over its last `idle` seconds; the play's over all but its first second.
    if { [ "$measure_idle" = 1 ] && ((s == seconds - idle)); } || { [ "$measure_idle" = 0 ] && ((s == 1)); }; then
      t0=$(date +%s.%N) c0=$(cpu_ticks "$pid")
    fi
  done
  if ((c0 > 0)); then
    cpu=$(awk -v c="$(( $(cpu_ticks "$pid") - c0 ))" -v hz="$tick" -v t0="$t0" -v t1="$(date +%s.%N)" \
      'BEGIN {printf "%.3f", c / hz / (t1 - t0)}')
  fi
  local hwm renderer
  hwm=$(kib "/proc/$pid/status" VmHWM)
  renderer=$(grep -o 'renderer [a-z0-9_]*' "$out" | head -1 || true)
  kill -TERM "$pid"
  wait "$pid" || true
  printf '%-8s peak %6.1f MB (VmHWM), sampled peak %6.1f MB = %5.1f anonymous + %5.1f file' \
    "$label" "$(echo "$hwm / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)" \
    "$(echo "$peak_anon / 1024" | bc -l)" "$(echo "$peak_file / 1024" | bc -l)"
  if [ "$measure_idle" = 1 ]; then
    printf ', idle cpu %s of a core over %s s' "$cpu" "$idle"
  else
    printf ', cpu %s of a core' "$cpu"
  fi
  [ -n "$renderer" ] && printf ', %s' "$renderer"
  printf '\n         %s\n' "$(grep 'of game time' "$out" || echo 'no timing line')"
}

run lobby $((settle + idle)) 1 "$game"
((play > 0)) && run play "$play" 0 "$game" --moves 1000000 --draw-fps "$fps"
if [ "${HEAPTRACK:-0}" = 1 ]; then
  mkdir -p "$work/heap"
  GAME_DATA_DIR="$work/heap" heaptrack -o "$work/heap" "$game" --moves 1000000 --draw-fps "$fps" \
    >"$work/heap.out" 2>&1 &
  sleep "$play"
  pkill -TERM -P $! || true
  wait || true
  heaptrack_print "$work"/heap.*.zst 2>/dev/null | grep -E '^(peak heap memory|peak RSS)' || true
fi
