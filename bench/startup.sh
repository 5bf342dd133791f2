#!/usr/bin/env bash
# Start-up time and working set of Sonavel.exe under Wine, against bare
# one-window programs, and where the player's own part of it goes.
# - bench/startup_launcher.cpp, inside Wine (so Wine's own start is not
#   counted): a bare one-window program, the same with the libraries the
#   player imports, and Sonavel.exe with an empty list, taking turns RUNS
#   rounds, each from CreateProcess to its window shown and idle in its
#   message loop; medians, the ratios pair by pair, the working sets.
# - bench/startup_steps.cpp, STEP_RUNS fresh processes: the player's start-up
#   steps once its code runs, the median of each.
# Usage: bench/startup.sh [build dir] [runs] [step runs]
# (SONAVEL_WINEPREFIX picks another prefix, as for the Wine wrapper.)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
runs="${2:-15}"
step_runs="${3:-7}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" Sonavel startup_launcher_bench bare_window_bench bare_window_imports_bench startup_steps_bench >/dev/null
"$build/wine-run"  # the prefix exists before the display and server below are shared

# One display and one Wine server for every program below, as a session has them.
xvfb_pid=""
export WINEPREFIX="${SONAVEL_WINEPREFIX:-$build/wineprefix}"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$folder"
}
folder="$(mktemp -d)"
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 191 230); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; break; fi
    xvfb_pid=""
  done
fi
wineserver -p60

cp "$build/Sonavel.exe" "$folder/"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version)"
winpath() { echo "Z:${1//\//\\}"; }
"$build/wine-run" "$build/bench/startup_launcher_bench.exe" "$runs" \
  bare "$(winpath "$build/bench/bare_window_bench.exe")" 0 \
  "bare+imports" "$(winpath "$build/bench/bare_window_imports_bench.exe")" 0 \
  Sonavel "$(winpath "$folder/Sonavel.exe")" 0 2>/dev/null | tr -d '\r' | iconv -f CP936 -t UTF-8

echo "the player's start-up steps, median of $step_runs fresh processes:"
for _ in $(seq 1 "$step_runs"); do
  "$build/wine-run" "$build/bench/startup_steps_bench.exe" | tr -d '\r' | iconv -f CP936 -t UTF-8
done | python3 -c '
import statistics, sys
steps = {}
for line in sys.stdin:
    parts = line.split(None, 2)
    if len(parts) == 3 and parts[1] == "ms":
        steps.setdefault(parts[2].rstrip("\n"), []).append(float(parts[0]))
for what, times in steps.items():
    print("  %7.1f ms  %s  (%.1f to %.1f)" % (statistics.median(times), what, min(times), max(times)))
'
