#!/usr/bin/env bash
# Starts the program under a virtual X server, waits for its window and saves a screenshot.
# Usage: scripts/screenshot.sh <executable> <output.png> [seconds to wait]
set -euo pipefail
exe=$(readlink -f "$1")
out=$(readlink -f -m "$2")
wait_s=${3:-3}
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$0" & pid=$!
  for _ in $(seq 1 50); do
    xdotool search --name "^Tabulon v1.1.0$" >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep "$2"
  import -window root "$1"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' "$exe" "$out" "$wait_s"
