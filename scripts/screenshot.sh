#!/usr/bin/env bash
# Starts the program under a virtual X server with a window manager and saves a screenshot of
# each of its four tabs, switching with Ctrl+Tab as a user can.
# Usage: scripts/screenshot.sh <executable> <output folder>
set -euo pipefail
exe=$(readlink -f "$1")
out=$(readlink -f -m "$2")
mkdir -p "$out"
# The caption carries the version written in project() of the top CMakeLists.txt.
version=$(sed -n 's/^project(Tabulon VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
xvfb-run -a -s "-screen 0 800x600x24" bash -s "$exe" "$out" "Tabulon v$version" <<'INNER'
set -euo pipefail
exe=$1
out=$2
title=$3
openbox --sm-disable >/dev/null 2>&1 & wm=$!
sleep 0.5
"$exe" & pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window titled '$title'"; kill "$pid" "$wm"; exit 1; }
xdotool windowactivate --sync "$win"
sleep 0.5
for tab in 1 2 3 4; do
  import -window root "$out/tab$tab.png"
  xdotool key --clearmodifiers ctrl+Tab
  sleep 0.4
done
kill "$pid" "$wm" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshots in $out"
INNER
