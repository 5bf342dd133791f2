#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the byte rules natively under
# the sanitizers and fuzzers, then every test case under Wine on one virtual display.
# Arguments go to ctest: `bash scripts/test.sh -R 'playlist_tests/ListFilesTest'` runs those cases.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SONAVEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
bash "$root/scripts/native.sh"   # the byte rules under the sanitizers, and the fuzz targets
"$build/wine-run"   # makes the Wine prefix once, before tests run side by side

export WINEPREFIX="$build/wineprefix"
xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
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
# Every test case is a Wine process of its own. The prefix's server and its
# services are started once, here, with no output to inherit: a service that
# held a case's output open would make ctest wait for it to end.
wineserver -p </dev/null >/dev/null 2>&1
"$build/wine-run" cmd /c exit </dev/null >/dev/null 2>&1 || true
ctest --test-dir "$build" --output-on-failure -j "${SONAVEL_TEST_JOBS:-6}" "$@"
