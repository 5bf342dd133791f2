#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine on one virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SONAVEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
bash "$root/scripts/native.sh"   # the byte rules under the sanitizers, and the fuzz targets
"$build/wine-run"   # makes the Wine prefix once, before tests run side by side

xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    WINEPREFIX="$build/wineprefix" wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 60 89); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; break; fi
    xvfb_pid=""
  done
fi
ctest --test-dir "$build" --output-on-failure -j "${SONAVEL_TEST_JOBS:-6}"
