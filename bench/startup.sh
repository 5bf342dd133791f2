#!/usr/bin/env bash
# Start-up time and working set of Sonavel.exe under Wine, against bare
# one-window programs, and where the player's own part of it goes.
# - bench/startup_launcher.cpp, inside Wine (so Wine's own start is not
#   counted): a bare one-window program, the same with the libraries the
#   player imports, and Sonavel.exe with an empty list, taking turns RUNS
#   rounds, each from CreateProcess to its window shown and idle in its
#   message loop; medians, the ratios pair by pair, the working sets.
# - bench/startup_steps.cpp: the player's start-up steps once its code runs,
#   in STEP_RUNS fresh processes; the median of each.
# Usage: bench/startup.sh [build dir] [runs] [step runs]
# (SONAVEL_WINEPREFIX picks another prefix, as for the Wine wrapper.)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-15}"
step_runs="${3:-7}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" Sonavel startup_launcher_bench bare_window_bench bare_window_imports_bench startup_steps_bench >/dev/null
build="$(cd "$build" && pwd)"  # Windows paths are made from it

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$build/Sonavel.exe" "$folder/"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version)"
winpath() { echo "Z:${1//\//\\}"; }
"$build/wine-run" "$build/bench/startup_launcher_bench.exe" "$runs" \
  bare "$(winpath "$build/bench/bare_window_bench.exe")" 0 \
  "bare+imports" "$(winpath "$build/bench/bare_window_imports_bench.exe")" 0 \
  Sonavel "$(winpath "$folder/Sonavel.exe")" 0 2>/dev/null | tr -d '\r' | iconv -f CP936 -t UTF-8
"$build/wine-run" "$build/bench/startup_steps_bench.exe" "$step_runs" | tr -d '\r' | iconv -f CP936 -t UTF-8
