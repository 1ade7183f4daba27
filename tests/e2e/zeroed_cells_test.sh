#!/usr/bin/env bash
# A cell without a number, turned into "0" by a determinant, is named at the foot of the window
# and marked in its grid until the user types into it again. Keeps the screenshots.
source "$(dirname "$0")/e2e_lib.sh"

# The colour of one screen pixel as "r,g,b".
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk -F'[(),]+' 'NR == 2 { print $3 "," $4 "," $5 }'
}
# The marked ground: orange, unlike the grid's pale green and the selection's blue.
is_marked() { pixel "$@" | awk -F, '{ exit !($1 > 230 && $2 > 190 && $2 < 235 && $3 < 180) }'; }
# Pixels of the foot line's dark red text.
foot_ink() {
  convert "$1" -crop "320x13+$((ox + 6))+$((oy + 350))" +repage -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && $3 > 80 && $4 < 70 && $5 < 70 { n++ } END { print n + 0 }'
}
# A point of the value cell (c, r) of the determinant grid right of its text.
mark_x() { echo $((ox + $(cell_x 3 3 "$1" 1) + 14)); }
mark_y() { echo $((oy + $(cell_y 3 3 1 "$1") + 4)); }

e2e_start "$(printf '[Ustawienia]\nWersja=0')"
determinant_order_up 1
sleep 0.3
type_cells 3 3 "1	x	0	0	1	0	0	0	1	"
xdotool key Escape
screenshot zeroed_before
[ "$(foot_ink "$artifacts/zeroed_before.png")" -eq 0 ] || fail "the foot line shows text at start"
is_marked "$artifacts/zeroed_before.png" "$(mark_x 2)" "$(mark_y 1)" && fail "a cell is marked at start"

click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
screenshot zeroed_marked
shot=$artifacts/zeroed_marked.png
is_marked "$shot" "$(mark_x 2)" "$(mark_y 1)" ||
  fail "the cell of 'x' is not marked: $(pixel "$shot" "$(mark_x 2)" "$(mark_y 1)")"
for cell in "1 1" "3 1" "2 2" "3 3"; do
  set -- $cell
  is_marked "$shot" "$(mark_x "$1")" "$(mark_y "$2")" && fail "cell ($2,$1) with a number is marked"
done
ink=$(foot_ink "$shot")
[ "$ink" -gt 40 ] || fail "the foot line names no cell ($ink dark red pixels)"
click_cell 3 3 2 1
sleep 0.2
xdotool key --clearmodifiers ctrl+c
sleep 0.2
text=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$text" = "0" ] || fail "the cell of 'x' holds '$text', expected 0"
result=$(read_result_box)
[ "$result" = "1" ] || fail "the determinant reads '$result', expected 1"

# Typing into the marked cell ends its mark.
click_cell 3 3 2 1
sleep 0.2
xdotool type "5"
xdotool key Return
sleep 0.3
screenshot zeroed_edited
is_marked "$artifacts/zeroed_edited.png" "$(mark_x 2)" "$(mark_y 1)" &&
  fail "the cell keeps its mark after it was typed into"
echo "marked cell and foot line ($ink pixels of text) seen"

e2e_close
echo "passed"
