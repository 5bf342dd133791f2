#!/usr/bin/env bash
# Start-up time and working set of Sonavel.exe under Wine, measured inside
# Wine by bench/startup_launcher.cpp (so Wine's own start is not counted): a
# warm-up start, then RUNS starts from CreateProcess to the main window shown
# and idle in its message loop, each after a start of a bare one-window
# program; the medians and the ratio, and the working set once idle and after
# the first 5000 ms tray refresh has trimmed it.
# Usage: bench/startup.sh [build dir] [runs]
# (SONAVEL_WINEPREFIX picks another prefix, as for the Wine wrapper.)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-15}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" Sonavel startup_launcher_bench >/dev/null

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$build/Sonavel.exe" "$folder/"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version)"
exe="Z:$(echo "$folder/Sonavel.exe" | tr / '\\')"
"$build/wine-run" "$build/bench/startup_launcher_bench.exe" "$runs" "$exe" 2>/dev/null | tr -d '\r'
