# Shared steps of the end-to-end tests: each test script sources this file with the program,
# the artefact folder and the project's version (which the window caption shows) as its
# arguments. The script then runs again under its own Xvfb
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
title="Tabulon v$3"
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
# An optional settings text is written beside it first, and makes the start a fresh one: the
# session file of an earlier start in the folder goes. Without it, a start takes up where the
# last one in the folder ended.
e2e_start() {
  cp "$exe" "$work/"
  cp "$(dirname "$exe")/libnovetto.so" "$work/"
  # The translation tables, which a program in its own folder finds beside itself.
  [ -d "$(dirname "$exe")/translations" ] && cp -r "$(dirname "$exe")/translations" "$work/"
  if [ $# -gt 0 ]; then
    printf '%s\n' "$1" >"$work/quorvex.ini"
    rm -f "$work/sesja.txt"
  fi
  # Number texts in the tests use the full stop as their separator, unless a test names
  # another locale in $e2e_locale, or sets only LANG, as a desktop session does, in $e2e_lang.
  if [ -n "${e2e_lang:-}" ]; then
    unset LC_ALL LC_MESSAGES
    export LANG=$e2e_lang
  else
    export LC_ALL=${e2e_locale:-C.UTF-8}
  fi
  if [ -z "$wm" ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
  fi
  # A test may start the program through a launcher, such as prlimit with its limits.
  ${e2e_launcher:-} "$work/$(basename "$exe")" &
  pid=$!
  win=""
  wait_for 'win=$(visible_window "^${title//./\\.}\$"); [ -n "$win" ]' 100 ||
    fail "no window titled '$title'"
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

# The progress dialog's place and size as "X Y WIDTH HEIGHT" (the window id given).
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Waits up to 5 s from $start (date +%s%N) for the progress dialog to close; sets took to the
# milliseconds since start and fails when it stayed.
wait_progress_closed() {
  while [ -n "$(visible_window "^Tabulon$")" ] && [ $(($(date +%s%N) - start)) -lt 5000000000 ]; do
    sleep 0.02
  done
  took=$((($(date +%s%N) - start) / 1000000))
  [ -z "$(visible_window "^Tabulon$")" ] || fail "$1: the progress dialog stayed"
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

# What the user copies from value cell (c, r) of grid (gx, gy): the cell clicked, Ctrl+C.
copy_cell() {
  click_cell "$1" "$2" "$3" "$4"
  sleep 0.2
  xdotool key --clearmodifiers ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

# How far the controls right of the determinant grid moved with a window larger than designed.
controls_x=0

# What the user gets from the determinant result box: select all of it and copy.
read_result_box() {
  click_at $((page_x + 376 + controls_x + 60)) $((page_y + 235 + 16))
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

# The determinant tab's size bar: one click on its right (or left) arrow per step.
determinant_order_up() {
  local i
  for i in $(seq 1 "$1"); do
    click_at $((page_x + 376 + controls_x + 121 - 6)) $((page_y + 75 + 8))
    sleep 0.03
  done
}
determinant_order_down() {
  local i
  for i in $(seq 1 "$1"); do
    click_at $((page_x + 376 + controls_x + 6)) $((page_y + 75 + 8))
    sleep 0.03
  done
}

# The "Oblicz wyznacznik" button.
compute_determinant() {
  click_at $((page_x + 376 + controls_x + 60)) $((page_y + 122 + 20))
  sleep "${1:-0.5}"
}

# Order-13 cells, row by row with a Tab after each, with decimals that are not binary fractions
# and no zeros, so that their determinant is long work.
long_determinant_values() {
  local r c values=""
  for r in $(seq 1 13); do
    for c in $(seq 1 13); do values+="$(((r * 7 + c * 3) % 11 + 1)).1	"; done
  done
  printf '%s' "$values"
}

# Clicks the first value cell of grid (gx, gy) and types the cells row by row, Tab after each.
type_cells() {
  click_cell "$1" "$2" 1 1
  sleep 0.3
  xdotool type --delay 8 "$3"
}

# The inverse tab, its order raised by one with the size bar's right arrow (2 to 3 at start),
# the cells typed (tab after each) and "Odwróć macierz" clicked.
invert_one_order_up() {
  click_at 300 22
  sleep 0.3
  click_at $((page_x + 3 + 32 + 121 - 6)) $((page_y + 14 + 29 + 8))
  sleep 0.3
  type_cells 3 95 "$1"
  xdotool key Escape
  click_at $((page_x + 303 + 100)) $((page_y + 41 + 13))
  sleep 0.5
}

screenshot() { import -window root "$artifacts/$1.png"; }

# The accessibility bus, as a desktop session starts it, for a script that runs under
# dbus-run-session: the program started next speaks to it, as it would to a screen reader.
start_accessibility_bus() {
  export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  trap 'kill "$bus" 2>/dev/null || true; cleanup' EXIT
  sleep 1
}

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

# Fails when a text in the rows of a screenshot's area ends in "…", the mark of a cut text.
# Area: x y width height in screen pixels, made of rows `row_height` high. In each row the
# dark pixels form one run per text (runs part at gaps of 6 pixels); a run whose last 7
# pixel columns hold ink only within 2 pixel rows ends in dots, not in a figure.
# Prints the number of texts seen.
count_uncut_texts() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 row_height=$6
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -depth 8 txt:- | awk -v rh="$row_height" -v W="$w" '
    NR > 1 {
      split($1, p, /[,:]/); px = p[1]; py = p[2]
      v = $2; gsub(/[()]/, "", v); split(v, c, ","); v = c[1] + 0
      if (v < 110) { row = int(py / rh); yy = py % rh
        if (!((row, px) in top) || yy < top[row, px]) top[row, px] = yy
        if (!((row, px) in bot) || yy > bot[row, px]) bot[row, px] = yy
        rows[row] = 1 }
    }
    END {
      texts = 0; cut = 0
      for (row in rows) {
        last = -100; start = -1
        for (px = 0; px <= W; px++) {
          ink = ((row, px) in top)
          if (ink) { if (px - last > 6) start = px; last = px }
          if ((!ink && last >= 0 && px - last == 7) || (px == W && last >= 0 && px - last < 7)) {
            lo = 1000; hi = -1
            for (q = last - 6; q <= last; q++) if ((row, q) in top) {
              if (top[row, q] < lo) lo = top[row, q]; if (bot[row, q] > hi) hi = bot[row, q] }
            texts++
            if (hi - lo <= 2) cut++
            last = -100
          }
        }
      }
      print texts
      if (cut > 0) { print cut " of " texts " texts end in a cut mark" > "/dev/stderr"; exit 1 }
    }'
}
