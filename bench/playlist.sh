#!/usr/bin/env bash
# Builds and runs the playlist timings under Wine: adding a folder of 10,000
# MP3 files, saving and loading a list file of 100,000 entries, and the list
# view with 100,000 rows. Usage: bench/playlist.sh [build dir] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-3}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" playlist_bench >/dev/null
# Wine makes files in a large folder slowly: the 10,000 empty MP3s are made here.
folder="$(mktemp -d /tmp/sonavel_bench_folder.XXXXXX)"
trap 'rm -rf "$folder"' EXIT
(cd "$folder" && for i in $(seq -w 0 9999); do : >"track $i.mp3"; done)
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(wine --version 2>/dev/null)"
for run in $(seq 1 "$runs"); do
  echo "run $run:"
  "$build/wine-run" "$build/bench/playlist_bench.exe" "Z:${folder//\//\\}" | tr -d '\r' | iconv -f CP936 -t UTF-8 | sed 's/^/  /'
done
