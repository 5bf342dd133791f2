#!/usr/bin/env bash
# Soak of the tray refresh: OnTrayRefreshTimer called CALLS times on the real
# main window and tray icon; prints the process's object counts before and
# after and fails when one grew. Under Wine each call costs ~13 ms, nearly all
# of it the shell redrawing the icon, so 100,000 calls take about 25 minutes.
# Usage: bench/tray_soak.sh [build dir] [calls]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
calls="${2:-100000}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" tray_soak_bench >/dev/null
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version)"
"$build/wine-run" "$build/bench/tray_soak_bench.exe" "$calls" 2>/dev/null | tr -d '\r'
