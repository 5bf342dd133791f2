#!/usr/bin/env bash
# Builds Sonavel and starts it under Wine: on the current display, or on a
# virtual one when DISPLAY is unset.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SONAVEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" Sonavel
exec "$build/wine-run" "$build/Sonavel.exe"
