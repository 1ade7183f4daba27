#!/usr/bin/env bash
# Editing the determinant grid with real keys and clicks, each step read back through the
# determinant of the 2 x 2 matrix a b / c d, copied from the result box: keys typed at once
# after a click on the current cell land in it (several times), Enter moves down and then to
# the next column, Esc gives the old text back, F2 and a double click keep the text to be
# corrected, and a right click opens the menu without an editor under it.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start

expect_det() {
  click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
  sleep 0.4
  local got
  got=$(read_result_box)
  [ "$got" = "$1" ] || fail "$2: the determinant reads '$got', expected $1"
  echo "$2: $got"
}
cell() { click_cell 3 3 "$1" "$2" "${3:-1}"; }

# a=5 b=0 / c=10 d=1: the determinant is a itself.
cell 1 1
sleep 0.3
xdotool type --delay 30 "5	0	10	1"
xdotool key Return
expect_det 5 "typed with Tab"

# The habit of fixing a typo: click the current cell and type at once. The column holds "10",
# which a search by the first typed key would jump to.
for value in 14 27 36 19; do
  cell 1 1
  sleep 0.4
  cell 1 1
  xdotool type --delay 20 "$value"
  xdotool key Return
  expect_det "$value" "typed at once after a click on the current cell"
done

# Enter moves down, and from the last row to the top of the next column: a=2 c=3 b=4 d=7.
cell 1 1
sleep 0.3
for value in 2 3 4 7; do
  xdotool type --delay 30 "$value"
  xdotool key Return
done
expect_det 2 "entered with Enter"

# Esc while editing gives the cell its old text back.
cell 2 2
sleep 0.3
xdotool type --delay 30 "9"
xdotool key Escape
expect_det 2 "edit dropped with Esc"

# F2 keeps the text with the cursor after it: c becomes 31.
cell 1 2
sleep 0.3
xdotool key F2 && xdotool type --delay 30 "1" && xdotool key Return
expect_det -110 "corrected after F2"

# So does a double click: b becomes 45.
xdotool mousemove $((ox + $(cell_x 3 3 2 1))) $((oy + $(cell_y 3 3 2 1))) click --repeat 2 --delay 80 1
sleep 0.3
xdotool type --delay 30 "5" && xdotool key Return
expect_det -1381 "corrected after a double click"

# A right click on d selects it and opens the menu, and no editor. Left then moves to c,
# where typing replaces the text: c becomes 2.
windows_before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
cell 2 2 3
sleep 0.6
windows_after=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
screenshot grid_menu
[ "$windows_after" -gt "$windows_before" ] || fail "a right click opened no menu"
xdotool key Escape
sleep 0.2
xdotool key Left
xdotool type --delay 30 "2" && xdotool key Return
expect_det -76 "typed after the menu was closed"

e2e_close
echo "passed"
