#!/usr/bin/env bash
# Builds and runs the CPU-while-playing figure under Wine: the process idle,
# then looping the 1.5 s fixture tone as the play timer does.
# Usage: bench/playing_cpu.sh [build dir] [seconds per phase]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-10}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" playing_cpu_bench >/dev/null
fixture="Z:$(echo "$here/tests/fixtures/tone_440hz_1500ms.mp3" | tr / '\\')"
"$build/wine-run" "$build/bench/playing_cpu_bench.exe" "$fixture" "$seconds" 2>/dev/null | tr -d '\r'
