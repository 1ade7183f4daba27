#!/usr/bin/env bash
# Starts the installed program from a fresh folder under Xvfb, checks that its main window
# appears with the right title and size, types a 2 x 2 matrix, presses the determinant button,
# and keeps screenshots as artefacts. Exits non-zero on the first failed check.
set -euo pipefail
exe=$(readlink -f "$1")
artifacts=$(readlink -f -m "$2")
version=$3 # the project's version, which the window caption shows
mkdir -p "$artifacts"

# A folder of its own: the program reads its settings and updater from beside itself.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/"
cp "$(dirname "$exe")/libnovetto.so" "$work/"

xvfb-run -a -s "-screen 0 800x600x24" bash -s "$work/$(basename "$exe")" "$artifacts" "Tabulon v$version" <<'INNER'
set -euo pipefail
exe=$1
artifacts=$2
title=$3
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null || true; exit 1; }

# A window manager, so the window gets its frame and closes the way a user closes it.
openbox --sm-disable >/dev/null 2>&1 & wm=$!
sleep 0.5
"$exe" & pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window titled '$title'"
echo "window $win appeared"

geometry=$(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "537x375" ] || fail "client area is $geometry, expected 537x375"

sleep 0.5
import -window root "$artifacts/main_window.png"

# Window-relative clicks: the first value cell of the determinant grid, then the button.
origin=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
read -r ox oy <<<"$origin"
cell() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; }
page_x=$((6 + 4)); page_y=$((8 + 30))
cell $((page_x + 3 + 40 + 20)) $((page_y + 3 + 24 + 12))
xdotool type --delay 50 "1"; xdotool key Tab; xdotool type --delay 50 "2"; xdotool key Tab
xdotool type --delay 50 "3"; xdotool key Tab; xdotool type --delay 50 "4"; xdotool key Return
cell $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
import -window root "$artifacts/determinant.png"
# The application error box carries the bare title; a correct run shows none.
if xdotool search --onlyvisible --name '^Tabulon$' >/dev/null 2>&1; then fail "an error box appeared"; fi

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
status=0
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Alt+F4 did not close the window"
wait "$pid" || status=$?
kill "$wm" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "exit code $status"
echo "passed"
INNER
