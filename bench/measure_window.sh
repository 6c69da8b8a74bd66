#!/usr/bin/env bash
# Measures tavorn in a window on a virtual X display (Xvfb, 1280x1024): the processor time
# the whole process uses over 10 seconds of waiting for a click with no input (from
# /proc/PID/stat), and the time from a click injected with xdotool until the window shows
# the stone (an upper bound: each look at the window costs an xwd, which it prints). Then the backend's own
# share of a click's way to the frame, from tavorn_bench.
# Usage: bench/measure_window.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
tavorn_pid=""
cleanup() {
  [[ -n "$tavorn_pid" ]] && kill "$tavorn_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

cd "$work"
"$build/app/tavorn" >out.txt 2>err.txt </dev/null &
tavorn_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^TAVORN$' | head -n1)"
xdotool windowfocus --sync "$window"

shot() { xwd -silent -id "$window" | md5sum; }
# Clicks screen pixel (x, y) at scale 2 and waits for the window to change; prints ms.
click_ms() {
  local before start now
  xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2))
  before="$(shot)"
  start="$(date +%s%N)"
  # xdotool takes about 100 ms to return after it sent the press; look meanwhile.
  xdotool click 1 &
  local clicker=$!
  while [[ "$(shot)" == "$before" ]]; do :; done
  now="$(date +%s%N)"
  wait "$clicker"
  echo $(((now - start) / 1000000))
}

click_ms 470 367 >/dev/null  # "OK" in the dialog
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$tavorn_pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"
sleep 10
t1="$(ticks)"
awk -v d="$((t1 - t0))" -v hz="$hz" \
  'BEGIN { printf "idle: %d ticks of 1/%d s in 10 s = %.2f%% of one processor\n", d, hz, 100 * d / (10 * hz) }'

times=()
for c in 0 1 2 3 4 5 6 7 8 9; do
  times+=("$(click_ms $((400 + 25 * c)) $((240 - 25 * (c % 3))))")
done
start="$(date +%s%N)"
for _ in 1 2 3 4 5; do shot >/dev/null; done
shot_ms=$((($(date +%s%N) - start) / 5000000))
echo "click to changed window (ms, one look at the window included): ${times[*]}; one look at the window: $shot_ms ms"

kill -TERM "$tavorn_pid"  # SDL turns it into a quit request: the program ends as "Stop" does
rc=0
wait "$tavorn_pid" || rc=$?
tavorn_pid=""
echo "exit code after the quit request: $rc"

if [[ -x "$build/bench/tavorn_bench" ]]; then
  "$build/bench/tavorn_bench" --benchmark_filter=Window 2>/dev/null
fi
