#!/usr/bin/env bash
# A cell holds one line, whatever the user does: a two-line block put on the clipboard by
# another program and pasted with Ctrl+V fills the cell and the one below it; a two-line text
# pasted into an open editor with the middle button ends the edit at its line break; Return
# ends typing. The grid saved through its menu reads back one cell a line. Then a cell text of
# 1 MB loaded from a file: the window keeps answering, the determinant reads the whole text and
# the grid saved back holds it byte for byte.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start $'[Ustawienia]\r\nWersja=0'

# The determinant grid's menu: load is its first item, save its second.
grid_menu() {
  click_cell 3 3 1 1 3
  sleep 0.4
  xdotool key "$@"
  sleep 1
}
save_grid() {
  grid_menu Down Down Return
  xdotool type --delay 8 "$1"
  xdotool key Return
  wait_for "[ -s '$1' ]" 100 || fail "the grid was not saved to $1"
}

click_cell 3 3 1 1
sleep 0.3
printf '12\r\n34\r\n' | xclip -selection clipboard -i
xdotool key --clearmodifiers ctrl+v
sleep 0.3

click_cell 3 3 2 1
sleep 0.3
xdotool type --delay 50 "5"
printf '6\n7' | xclip -selection primary -i
sleep 0.3
click_cell 3 3 2 1 2
sleep 0.3

click_cell 3 3 2 2
sleep 0.3
xdotool type --delay 50 "8"
xdotool key Return
sleep 0.3
screenshot cell_text_lines

save_grid "$work/lines.txt"
saved=$(tr -d '\r' <"$work/lines.txt" | paste -sd ' ')
[ "$saved" = "12 56 34 8" ] || fail "the saved grid reads '$saved', expected '12 56 34 8'"
echo "ok: the grid saved one cell a line: $saved"

# A number of 1 MB: a million zeros before its 1, so only the whole text reads as 1.
{
  head -c 1048576 /dev/zero | tr '\0' '0'
  printf '1\n2\n3\n4\n'
} >"$work/long.txt"
grid_menu Down Return
xdotool type --delay 8 "$work/long.txt"
xdotool key Return
sleep 1
# The tabs switched away and back twice repaint the grid each time.
start=$(date +%s%N)
for _ in 1 2; do
  xdotool key --clearmodifiers ctrl+Tab
  xdotool key --clearmodifiers ctrl+shift+Tab
done
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
echo "four tab switches and the determinant took $((($(date +%s%N) - start) / 1000000)) ms"
screenshot cell_text_long
[ -z "$(visible_window '^Tabulon$')" ] || fail "an error box appeared"
result=$(read_result_box)
[ "$result" = "-2" ] || fail "the determinant reads '$result', expected -2 (the whole text read as 1)"
echo "ok: the determinant read the whole 1 MB text"

save_grid "$work/long_saved.txt"
tr -d '\r' <"$work/long_saved.txt" | cmp -s - "$work/long.txt" ||
  fail "the saved grid differs from the loaded file ($(wc -c <"$work/long_saved.txt") bytes)"
echo "ok: the 1 MB text saved back whole"

e2e_close
echo "passed"
