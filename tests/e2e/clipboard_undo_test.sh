#!/usr/bin/env bash
# Spreadsheet moves through real X events: a block put on the clipboard by another program is
# pasted into the 2 x 2 determinant grid (the order grows to 3) and computed with Ctrl+Enter;
# copies are read back with xclip as tab-separated rows; clear, Delete, a bar move, drops from
# another window and typing are undone and redone with the keyboard; Ctrl+Tab, Ctrl+PgDown, F6
# and the mnemonics drive the rest.
set -euo pipefail
exe=$(readlink -f "$1")
artifacts=$(readlink -f -m "$2")
drag_source=$(readlink -f "$3")
version=$4 # the project's version, which the window caption shows
mkdir -p "$artifacts"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/"
cp "$(dirname "$exe")/libnovetto.so" "$work/"
# No update check: nothing may come between the test and the window.
printf '[Ustawienia]\r\nWersja=0\r\n' >"$work/quorvex.ini"
# A matrix file as another program would drop it: nine lines, the last one a word.
printf '1\n2\n3\n4\n5\n6\n7\n8\nx\n' >"$work/nine.txt"

xvfb-run -a -s "-screen 0 800x600x24" bash -s "$work/$(basename "$exe")" "$artifacts" \
  "$drag_source" "$work/nine.txt" "Tabulon v$version" <<'INNER'
set -euo pipefail
exe=$1
artifacts=$2
drag_source=$3
nine=$4
caption=$5
fail() { echo "FAIL: $*"; import -window root "$artifacts/clipboard_failure.png" || true; kill "$pid" 2>/dev/null || true; exit 1; }

openbox --sm-disable >/dev/null 2>&1 & wm=$!
sleep 0.5
"$exe" & pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name "^${caption//./\\.}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no main window"
sleep 1
xdotool windowactivate --sync "$win"
sleep 0.5
read -r ox oy < <(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
page_x=$((ox + 10)); page_y=$((oy + 38))

# Value cell (col, row) of a grid placed at (gx, gy) on its page.
click_cell() { xdotool mousemove $((page_x + $1 + 2 + 40 * $3 + 20)) $((page_y + $2 + 2 + 24 * $4 + 12)) click "${5:-1}"; sleep 0.3; }
keys() { xdotool key --clearmodifiers --delay 80 "$@"; sleep 0.3; }
clip_set() { printf '%b' "$1" | xclip -selection clipboard -i; sleep 0.3; }
clip_get() { xclip -selection clipboard -o 2>/dev/null || true; }
expect_clip() {
  local got; got=$(clip_get)
  [ "$got" = "$(printf '%b' "$1")" ] || fail "$2: clipboard holds '$(printf '%q' "$got")'"
  echo "ok: $2"
}
# A click on a header takes the grid's focus without opening a cell's editor.
header_det() { xdotool mousemove $((page_x + 3 + 2 + 40 + 20)) $((page_y + 3 + 2 + 12)) click 1; sleep 0.3; }
copy_det() { header_det; keys ctrl+a ctrl+c; }

block='1\t2\t3\n4\t5\t6\n7\t8\t10'

# Paste from another program into the 2 x 2 grid: the order grows to 3.
# Spreadsheet style, CR LF after every row: what comes back is the program's own copy.
click_cell 3 3 1 1
clip_set '1\t2\t3\r\n4\t5\t6\r\n7\t8\t10\r\n'
keys ctrl+v
copy_det
expect_clip "$block" "pasted block copied back as tab-separated rows"

# Ctrl+Enter computes; the result box copies its whole text.
keys ctrl+Return
xdotool mousemove $((page_x + 376 + 60)) $((page_y + 235 + 16)) click 1; sleep 0.3
keys ctrl+c
expect_clip "-3" "determinant of the pasted block"
import -window root "$artifacts/pasted_and_computed.png"

# Clear from the grid's menu, then undo and redo it.
click_cell 3 3 1 1 3
keys Down Down Down Down Return
copy_det
expect_clip '\t\t\n\t\t\n\t\t' "cleared grid"
keys ctrl+z
copy_det
expect_clip "$block" "clear undone"
keys ctrl+shift+z
copy_det
expect_clip '\t\t\n\t\t\n\t\t' "clear redone"
keys ctrl+y ctrl+z
copy_det
expect_clip "$block" "clear undone again"

# Delete one cell, undo it.
click_cell 3 3 2 2
keys Delete
copy_det
expect_clip '1\t2\t3\n4\t\t6\n7\t8\t10' "Delete emptied the cell"
keys ctrl+z
copy_det
expect_clip "$block" "Delete undone"

# F6 reaches the size bar; the arrow key grows the order; undo brings it back.
header_det
keys F6 Right F6 F6
keys ctrl+a ctrl+c
expect_clip '1\t2\t3\t\n4\t5\t6\t\n7\t8\t10\t\n\t\t\t' "F6 then Right grew the order to 4"
keys ctrl+z
copy_det
expect_clip "$block" "bar move undone"

# Ctrl+Tab and Ctrl+PgDown lead to the inverse tab; Alt+D presses "Odwróć macierz".
keys ctrl+Tab ctrl+Next
click_cell 3 95 1 1
keys ctrl+v alt+d
click_cell 261 95 1 1
keys ctrl+a ctrl+c
clip_get | awk -F'\t' 'NF != 3 || $1 == "" || $3 == "" {bad = 1} END {exit (bad || NR != 3)}' ||
  fail "the 3 x 3 inverse did not copy as three rows of three tab-separated cells: $(clip_get | od -c | head)"
echo "ok: 3 x 3 inverse copied as $(clip_get | tr '\t\n' ',;')"
import -window root "$artifacts/inverse_copied.png"

# A block larger than the largest size: the grid stops at 20 and the foot of the window says so.
keys ctrl+Prior ctrl+Prior
seq 1 625 | paste - - - - - - - - - - - - - - - - - - - - - - - - - | xclip -selection clipboard -i
sleep 0.3
click_cell 3 3 1 1
keys ctrl+v
copy_det
[ "$(clip_get | wc -l)" -eq 19 ] || fail "the grid did not stop at 20 rows"
[ "$(clip_get | head -n 1 | awk -F'\t' '{print NF, $20}')" = "20 20" ] || fail "the first row is not cells 1 to 20"
echo "ok: a 25 x 25 block fills the 20 x 20 grid"
sleep 0.3
import -window root "$artifacts/past_largest_size.png"

# Drops from another program's window: a file loads as the grid's load item does, a text is
# pasted at the cell under the pointer.
drag_to_cell() {
  "$drag_source" "$1" "$2" & local src=$!
  local sw=""
  for _ in $(seq 1 50); do
    sw=$(xdotool search --onlyvisible --name '^drag source$' 2>/dev/null | head -n 1 || true)
    [ -n "$sw" ] && break
    sleep 0.1
  done
  [ -n "$sw" ] || fail "no drag source window"
  xdotool windowmove --sync "$sw" 10 505; sleep 0.5
  local tx=$((page_x + 3 + 2 + 40 * $3 + 20)) ty=$((page_y + 3 + 2 + 24 * $4 + 12))
  xdotool mousemove 60 540 mousedown 1; sleep 0.5
  xdotool mousemove 200 400; sleep 0.3
  xdotool mousemove "$tx" "$ty"; sleep 0.3
  xdotool mousemove $((tx + 2)) $((ty + 2)); sleep 0.3
  xdotool mouseup 1; sleep 0.5
  kill "$src" 2>/dev/null || true
  wait "$src" 2>/dev/null || true
  xdotool windowactivate --sync "$win"; sleep 0.3
}
drag_to_cell --file "$nine" 1 1
copy_det
expect_clip '1\t2\t3\n4\t5\t6\n7\t8\t0' "a dropped file loaded as the load item does"
drag_to_cell --text $'a\tb' 2 3
copy_det
expect_clip '1\t2\t3\n4\t5\t6\n7\ta\tb' "dropped text pasted at the cell under the pointer"
keys ctrl+z
copy_det
expect_clip '1\t2\t3\n4\t5\t6\n7\t8\t0' "drop undone"

# Typing into a cell is one step, however many keys it took.
click_cell 3 3 3 3
xdotool type --delay 80 -- "-12"; keys Return
copy_det
expect_clip '1\t2\t3\n4\t5\t6\n7\t8\t-12' "typed text"
keys ctrl+z
copy_det
expect_clip '1\t2\t3\n4\t5\t6\n7\t8\t0' "typing undone in one step"

# The links' mnemonics open their windows; the window manager closes them.
for link in "alt+p:o programie" "alt+u:Ustawienia programu"; do
  key=${link%%:*}; title=${link#*:}
  xdotool windowactivate --sync "$win"; sleep 0.3
  keys "$key"
  opened=""
  for _ in $(seq 1 30); do
    opened=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$opened" ] && break
    sleep 0.1
  done
  [ -n "$opened" ] || fail "$key opened no '$title' window"
  xdotool windowactivate --sync "$opened" key --clearmodifiers alt+F4
  for _ in $(seq 1 30); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && fail "Alt+F4 left '$title' open"
  echo "ok: $key opened '$title'"
done
xdotool windowactivate --sync "$win"

if xdotool search --onlyvisible --name '^Tabulon$' >/dev/null 2>&1; then fail "an error box appeared"; fi
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
kill "$wm" 2>/dev/null || true
echo "passed"
INNER
