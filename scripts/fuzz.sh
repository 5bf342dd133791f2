#!/usr/bin/env bash
# A long fuzz run: every target at once (or the TARGETs named) for SECONDS
# (default 600), each on its committed seeds and its working corpus in
# build/native/fuzz-work. Inputs that break a rule land in
# build/native/fuzz-crashes. Prints the executions each target reached.
#   usage: bash scripts/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SONAVEL_BUILD_DIR:-$root/build}/native"
seconds="${1:-600}"
shift $(( $# > 0 ? 1 : 0 ))
only=("$@")
bash "$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root/native" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
ninja -C "$build"
mkdir -p "$build/fuzz-logs" "$build/fuzz-crashes"
targets=()
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"; name="${name#fuzz_}"
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  targets+=("$name")
  mkdir -p "$build/fuzz-work/$name"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$name-" \
    "$build/fuzz-work/$name" "$root/native/corpus/$name" >"$build/fuzz-logs/$name.log" 2>&1 &
done
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
for name in "${targets[@]}"; do
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-logs/$name.log" | grep -o '[0-9]*$' || true)"
  if grep -q 'ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error\|broken:' "$build/fuzz-logs/$name.log"; then
    echo "$name: FAILED after ${runs:-?} executions (log: $build/fuzz-logs/$name.log)"
    failed=1
  else
    echo "$name: ${runs:-?} executions, no failure"
  fi
done
exit "$failed"
