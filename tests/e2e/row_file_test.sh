#!/usr/bin/env bash
# A file of tab-separated rows, as Ctrl+C writes them, loaded through the determinant grid's
# menu "Wczytaj macierz z pliku", gives the 3 x 3 it shows and its determinant. Keeps the
# screenshots.
source "$(dirname "$0")/e2e_lib.sh"

printf '1\t2\t3\n4\t5\t6\n7\t8\t10\n' >"$work/rows.txt"

e2e_start "$(printf '[Ustawienia]\nWersja=0')"
click_cell 3 3 1 1 3
sleep 0.4
xdotool key --clearmodifiers Down Return
dialog=""
wait_for 'dialog=$(xdotool getactivewindow 2>/dev/null); [ -n "$dialog" ] && [ "$dialog" != "$win" ]' 50 ||
  fail "the menu item opened no file dialog"
sleep 0.5
screenshot row_file_dialog
xdotool type --delay 8 "$work/rows.txt"
xdotool key --clearmodifiers Return
wait_for '[ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]' 50 || fail "the file dialog stayed open"
sleep 0.3
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
screenshot row_file_loaded
result=$(read_result_box)
corner=$(copy_cell 3 3 3 3)
e2e_close
echo "loaded: cell (3,3) '$corner', determinant '$result'"
[ "$corner" = 10 ] || fail "cell (3,3) holds '$corner', not 10: the rows did not load as a 3 x 3"
[ "$result" = -3 ] || fail "the determinant is '$result', not -3"
echo "passed"
