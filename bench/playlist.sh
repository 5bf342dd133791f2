#!/usr/bin/env bash
# Every playlist figure in one run, on the player as users have it (skinned)
# and without its skin: a folder of 10,000 MP3s added, a 100,000-entry list
# saved at exit, loaded, its first row removed, rows 2..9000 of 10,000
# removed, each with the longest gap between two handled timer ticks; then
# starts of Sonavel.exe with a 100,000-entry PlayList.qrt against starts
# with an empty list and of a bare one-window program, and their working sets.
# Usage: bench/playlist.sh [build dir] [start-up runs]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-5}"
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" Sonavel playlist_bench startup_launcher_bench bare_window_bench >/dev/null
build="$(cd "$build" && pwd)"  # Windows paths are made from it
work="$(mktemp -d /tmp/sonavel_bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
utf8() { tr -d '\r' | iconv -f CP936 -t UTF-8; }

# Wine makes files in a large folder slowly: the 10,000 empty MP3s are made here.
mkdir "$work/folder"
(cd "$work/folder" && for i in $(seq -w 0 9999); do : >"track $i.mp3"; done)
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(wine --version 2>/dev/null)"

echo "== the main window without its skin"
"$build/wine-run" "$build/bench/playlist_bench.exe" --unskinned "$(winpath "$work/folder")" | utf8 | sed 's/^/  /'
# Last, so this build's skin library stays in the system directory for the starts below.
echo "== the main window under the default skin"
"$build/wine-run" "$build/bench/playlist_bench.exe" "$(winpath "$work/folder")" | utf8 | sed 's/^/  /'

echo "== starts of Sonavel.exe under the default skin, and of a bare one-window program ($runs runs each)"
mkdir "$work/empty" "$work/listed"
cp "$build/Sonavel.exe" "$work/empty/"
cp "$build/Sonavel.exe" "$work/listed/"
# A start-up list of 100,000 entries: names, "|", paths.
awk 'BEGIN {
  n = 100000
  for (i = 1; i <= n; i++) printf "track %06d%s", i, (i < n ? "\r\n" : "|")
  for (i = 1; i <= n; i++) printf "D:\\music\\album\\track %06d.mp3%s", i, (i < n ? "/" : "")
}' >"$work/listed/PlayList.qrt"
"$build/wine-run" "$build/bench/startup_launcher_bench.exe" "$runs" \
  "empty list" "$(winpath "$work/empty/Sonavel.exe")" 0 \
  "100,000 entries" "$(winpath "$work/listed/Sonavel.exe")" 100000 \
  bare "$(winpath "$build/bench/bare_window_bench.exe")" 0 2>/dev/null | utf8 | sed 's/^/  /'
