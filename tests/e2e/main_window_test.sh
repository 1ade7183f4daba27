#!/usr/bin/env bash
# The program's first minute: its main window appears with the right title and size, a 2 x 2
# matrix typed cell by cell gives its determinant in the result box, and Alt+F4 ends the
# program with status 0.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start
[ "$(window_size)" = "537x375" ] || fail "client area is $(window_size), expected 537x375"
screenshot main_window

click_cell 3 3 1 1
sleep 0.3
xdotool type --delay 50 "1	2	3	4"
xdotool key Return
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
screenshot determinant
# The application error box carries the bare title; a correct run shows none.
[ -z "$(visible_window '^Tabulon$')" ] || fail "an error box appeared"
result=$(read_result_box)
[ "$result" = "-2" ] || fail "the result box reads '$result', expected -2"

e2e_close
echo "passed"
