#!/usr/bin/env bash
# The window grows with the screen: maximised through the window manager (a double click on
# its title bar), a 12 x 12 determinant grid shows every column and row unscrolled where a
# designed-size grid could not, the controls beside the grid moved along with it, and the
# result box grew enough to show a 21-character result whole. Keeps screenshots of the
# maximised window.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start "$(printf '[Ustawienia]\nWersja=0')"
designed=$(window_size)
[ "$designed" = "537x375" ] || fail "the window opens at $designed, expected 537x375"
xdotool mousemove $((ox + 200)) $((oy - 8)) click --repeat 2 --delay 80 1
wait_for '[ "$(window_size)" != "$designed" ]' 50 || fail "the window was not maximised"
sleep 0.5
window_origin
read -r width height < <(window_size | tr x ' ')
extra_x=$((width - 537))
extra_y=$((height - 375))
# The grid takes 0.7 of the extra width; the controls at its right move as much, and the
# result box grows by the rest.
shift_x=$(((extra_x * 7 + 5) / 10))
box_width=$((121 + extra_x - shift_x))
controls_x=$shift_x
# Twelve columns and rows of 40 x 24 cells need 520 x 312 pixels beside the headers.
[ $((358 + shift_x)) -ge 530 ] && [ $((306 + extra_y)) -ge 320 ] ||
  fail "a ${width}x${height} window is too small for the test"

# The size bar moved right with the grid: order 12.
determinant_order_up 10
sleep 0.3
values=""
for r in $(seq 1 12); do
  for c in $(seq 1 12); do
    if [ "$r" = "$c" ]; then values+="2	"; else values+="0	"; fi
  done
done
type_cells 3 3 "$values"
xdotool key Escape
# The last cell, clicked where it lies when nothing scrolled, holds what was typed there.
click_cell 3 3 12 12
xdotool type --delay 50 "5"
xdotool key Return
# Far enough from the first click not to make a double click, which would open the editor.
sleep 0.8
click_cell 3 3 12 12
sleep 0.2
xdotool key --clearmodifiers ctrl+c
sleep 0.2
corner=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$corner" = "5" ] || fail "the cell at row 12, column 12 holds '$corner', expected 5"

compute_determinant 1
screenshot maximised_12x12
result=$(read_result_box)
# 2^11 * 5
[ "$result" = "10240" ] || fail "the result box reads '$result', expected 10240"
echo "maximised to ${width}x${height}; determinant $result"

# A long result: 12345678901 * -1.23456789012345E-30 at order 2.
determinant_order_down 10
sleep 0.3
type_cells 3 3 "12345678901	0	0	-1.23456789012345E-30	"
xdotool key Escape
compute_determinant 1
screenshot maximised_long_result
result=$(read_result_box)
[ "${#result}" -ge 20 ] || fail "the long result reads '$result'"
texts=$(count_uncut_texts "$artifacts/maximised_long_result.png" $((ox + page_x + 376 + shift_x + 3)) \
  $((oy + page_y + 235 + 3)) $((box_width - 6)) 27 27) || fail "the result box cuts '$result'"
[ "$texts" -ge 1 ] || fail "no text seen in the result box"
echo "the result $result shows whole in a box ${box_width} pixels wide"

e2e_close
echo "passed"
