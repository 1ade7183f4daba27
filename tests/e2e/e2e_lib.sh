# Shared steps of the end-to-end tests: each test script sources this file with the program
# and the artefact folder as its arguments. The script then runs again under its own Xvfb
# (xvfb-run -a picks a free display, so tests may run side by side) with a window manager,
# and drives the real program in a fresh folder with X events only.
#
# After e2e_start: $pid, $win, and $ox $oy, the screen position of the window's client area.
# Positions passed to the helpers are relative to that client area.

set -euo pipefail

if [ -z "${E2E_UNDER_XVFB:-}" ]; then
  export E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1024x768x24}" bash "$0" "$@"
fi

exe=$(readlink -f "$1")
artifacts=$(readlink -f -m "$2")
mkdir -p "$artifacts"
pid=""
wm=""
work=$(mktemp -d)
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Waits up to $2 tenths of a second for command $1 to succeed.
wait_for() {
  local tries=$2
  for _ in $(seq 1 "$tries"); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# The program is copied into a folder of its own: it reads its settings and updater there.
# An optional settings text is written beside it first.
e2e_start() {
  cp "$exe" "$work/"
  cp "$(dirname "$exe")/libnovetto.so" "$work/"
  [ $# -gt 0 ] && printf '%s\n' "$1" >"$work/quorvex.ini"
  # Number texts in the tests use the full stop as their separator.
  export LC_ALL=C.UTF-8
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
  "$work/$(basename "$exe")" &
  pid=$!
  win=""
  wait_for 'win=$(visible_window "^Tabulon v1\.1\.0$"); [ -n "$win" ]' 100 ||
    fail "no window titled 'Tabulon v1.1.0'"
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  sleep 0.3
  window_origin
}

window_origin() {
  read -r ox oy < <(xwininfo -id "$win" |
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
}

# The client area's size as WIDTHxHEIGHT.
window_size() {
  xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

click_at() { xdotool mousemove $((ox + $1)) $((oy + $2)) click "${3:-1}"; }

# The tab pages start here within the client area.
page_x=10
page_y=38

# Centre of the value cell (c, r) of a grid whose top-left corner is at (gx, gy) on the page,
# with the designed 40 x 24 cells.
cell_x() { echo $((page_x + $1 + 40 * $3 + 20)); }
cell_y() { echo $((page_y + $2 + 24 * $4 + 12)); }
click_cell() { click_at "$(cell_x "$1" "$2" "$3" "$4")" "$(cell_y "$1" "$2" "$3" "$4")" "${5:-1}"; }

# What the user gets from the determinant result box: select all of it and copy.
read_result_box() {
  click_at $((page_x + 376 + 60)) $((page_y + 235 + 16))
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

# The determinant tab's size bar: one click on its right (or left) arrow per step.
determinant_order_up() {
  local i
  for i in $(seq 1 "$1"); do
    click_at $((page_x + 376 + 121 - 6)) $((page_y + 75 + 8))
    sleep 0.03
  done
}
determinant_order_down() {
  local i
  for i in $(seq 1 "$1"); do
    click_at $((page_x + 376 + 6)) $((page_y + 75 + 8))
    sleep 0.03
  done
}

# Clicks the first value cell of grid (gx, gy) and types the cells row by row, Tab after each.
type_cells() {
  click_cell "$1" "$2" 1 1
  sleep 0.3
  xdotool type --delay 8 "$3"
}

screenshot() { import -window root "$artifacts/$1.png"; }

# Closes the program as a user does and checks that it ends with status 0.
e2e_close() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
  xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
  wait_for '! kill -0 "$pid" 2>/dev/null' 50 || fail "Alt+F4 did not close the window"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "exit code $status"
}
