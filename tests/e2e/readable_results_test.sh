#!/usr/bin/env bash
# Every result readable whole: a determinant of 20 figures is copied whole from the result
# box, and the texts of a 6 x 6 inverse are shown uncut in their columns. Keeps screenshots.
source "$(dirname "$0")/e2e_lib.sh"

# The custom display with nine figures after the point makes the determinant 20 figures long.
e2e_start "$(printf '[Ustawienia]\nWersja=0\nWyswWart=2\nIloscZnk=9\nDokl=15')"
click_cell 3 3 1 1
sleep 0.3
xdotool type --delay 20 "34500565563	0	0	1"
xdotool key Return
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
screenshot determinant_20_figures
result=$(read_result_box)
[ "$result" = "34500565563.000000000" ] || fail "the result box gives '$result'"
e2e_close
rm -f "$work/quorvex.ini"

# A 6 x 6 inverse in the automatic display: figures of up to 19 characters.
e2e_start "$(printf '[Ustawienia]\nWersja=0')"
click_at 293 23 # the "Odwracanie" tab
sleep 0.3
for _ in 1 2 3 4; do
  click_at $((page_x + 3 + 32 + 121 - 6)) $((page_y + 14 + 29 + 8))
  sleep 0.03
done
values=""
for r in 1 2 3 4 5 6; do
  for c in 1 2 3 4 5 6; do
    v=$(((r * 3 + c * 5) % 7))
    [ "$r" = "$c" ] && v=$((v + 6))
    values+="$v	"
  done
done
type_cells 3 95 "$values"
xdotool key Escape
click_at $((page_x + 303 + 100)) $((page_y + 41 + 13))
sleep 1
screenshot inverse_6x6
# The value cells of the result grid, right of its header column and above its scroll bar.
texts=$(count_uncut_texts "$artifacts/inverse_6x6.png" $((ox + page_x + 261 + 42)) \
  $((oy + page_y + 95 + 26)) 190 $((6 * 24)) 24) || fail "the inverse shows cut texts"
[ "$texts" -ge 6 ] || fail "only $texts texts found in the inverse"
echo "inverse: $texts texts, none cut"

e2e_close
echo "passed"
