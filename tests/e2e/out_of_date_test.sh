#!/usr/bin/env bash
# A determinant shown in the result box turns grey when a cell it came from is typed into and
# after a recompute is cancelled with "Przerwij", keeping its text, and is drawn in its own
# colour again after a successful recompute. Keeps the screenshots.
source "$(dirname "$0")/e2e_lib.sh"

# Pixels of the result box's text inside its frame: "own" in the box's dark red, "grey" in the
# grey of an out-of-date result.
box_ink() {
  convert "$1" -crop "111x23+$((ox + page_x + 381))+$((oy + page_y + 240))" +repage -depth 8 txt:- |
    awk -F'[(),]+' -v kind="$2" 'NR > 1 {
      r = $3; g = $4; b = $5
      if (kind == "own" && r > 90 && g < 60 && b < 60) n++
      if (kind == "grey" && r == g && g == b && r >= 140 && r <= 180) n++
    } END { print n + 0 }'
}
# Fails unless the box's text is drawn in colour $2 ("own" or "grey") in screenshot $1.
expect_ink() {
  screenshot "$1"
  local own grey
  own=$(box_ink "$artifacts/$1.png" own)
  grey=$(box_ink "$artifacts/$1.png" grey)
  echo "$1: $own pixels in the box's own colour, $grey grey"
  case $2 in
  own) [ "$own" -gt 20 ] && [ "$grey" -lt 5 ] || fail "$1: the result is not drawn as current" ;;
  grey) [ "$grey" -gt 20 ] && [ "$own" -lt 5 ] || fail "$1: the result is not drawn as out of date" ;;
  esac
}

e2e_start "$(printf '[Ustawienia]\nWersja=0')"
type_cells 3 3 "12	2	3	4	"
xdotool key Escape
compute_determinant
expect_ink out_of_date_computed own
[ "$(read_result_box)" = "42" ] || fail "the determinant is not 42"

# An edit of a cell the result came from: the old text stays, grey.
click_cell 3 3 1 1
sleep 0.2
xdotool type "5"
xdotool key Return
sleep 0.3
expect_ink out_of_date_edited grey
[ "$(read_result_box)" = "42" ] || fail "the out-of-date text changed"
compute_determinant
expect_ink out_of_date_recomputed own
[ "$(read_result_box)" = "14" ] || fail "the recomputed determinant is not 14"

# A long recompute stopped with "Przerwij".
determinant_order_up 11
type_cells 3 3 "$(long_determinant_values)"
xdotool key Escape
determinant_order_down 11
compute_determinant
shown=$(read_result_box)
determinant_order_up 11
compute_determinant
wait_for '[ -n "$(visible_window "^Ostrzeżenie$")" ]' 50 || fail "no question before the long work"
xdotool key --clearmodifiers alt+t
wait_for 'progress=$(visible_window "^Tabulon$"); [ -n "$progress" ]' 50 || fail "no progress dialog"
sleep 0.5
read -r px py pw ph < <(xwininfo -id "$progress" | awk '/Absolute upper-left X:/ {x=$4}
  /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
xdotool mousemove $((px + pw - 52)) $((py + ph - 23)) click 1
wait_for '[ -z "$(visible_window "^Tabulon$")" ]' 50 || fail "the progress dialog stayed"
sleep 0.3
expect_ink out_of_date_cancelled grey
[ "$(read_result_box)" = "$shown" ] || fail "the cancelled recompute changed the text"

e2e_close
echo "passed"
