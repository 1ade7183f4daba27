#!/usr/bin/env bash
# The window grows with the screen: maximised through the window manager (a double click on
# its title bar), a 12 x 12 determinant grid shows every column and row unscrolled where a
# designed-size grid could not, and the controls beside the grid moved along with it.
# Keeps a screenshot of the maximised window.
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
# Twelve columns and rows of 40 x 24 cells need 520 x 312 pixels beside the headers.
[ $((358 + extra_x)) -ge 530 ] && [ $((306 + extra_y)) -ge 320 ] ||
  fail "a ${width}x${height} window is too small for the test"

# The size bar moved right with the grid: order 12.
for _ in $(seq 1 10); do
  click_at $((page_x + 376 + extra_x + 121 - 6)) $((page_y + 75 + 8))
  sleep 0.03
done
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

click_at $((page_x + 376 + extra_x + 60)) $((page_y + 122 + 20))
sleep 1
screenshot maximised_12x12
click_at $((page_x + 376 + extra_x + 60)) $((page_y + 235 + 16))
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.2
result=$(xclip -o -selection clipboard 2>/dev/null || true)
# 2^11 * 5
[ "$result" = "10240" ] || fail "the result box reads '$result', expected 10240"
echo "maximised to ${width}x${height}; determinant $result"

e2e_close
echo "passed"
