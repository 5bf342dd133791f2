#!/usr/bin/env bash
# Builds and runs the settings-store timing under Wine: the six ReadSetting
# calls that start-up makes, in a fresh process. Usage: bench/settings_reads.sh [build dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" settings_reads_bench >/dev/null
for run in 1 2 3; do
  echo "run $run:"
  "$build/wine-run" "$build/bench/settings_reads_bench.exe" | tr -d '\r' | sed 's/^/  /'
done
