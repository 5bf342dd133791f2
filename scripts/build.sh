#!/usr/bin/env bash
# Configures (once) and builds the player and its tests in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SONAVEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
ninja -C "$build" "$@"
