#!/usr/bin/env bash
# Builds the Windows-free rules natively with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build/native, then runs their unit tests and
# a bounded run of every fuzz target (SONAVEL_FUZZ_SECONDS each, in parallel).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SONAVEL_BUILD_DIR:-$root/build}/native"
bash "$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root/native" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
if [ -n "${SONAVEL_FUZZ_SECONDS:-}" ]; then
  cmake "$build" -DSONAVEL_FUZZ_SECONDS="$SONAVEL_FUZZ_SECONDS" >/dev/null
fi
ninja -C "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
