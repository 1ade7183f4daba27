#!/usr/bin/env bash
# The exact mode as a user reaches it: the settings dialog's third radio button and OK, which
# saves mode 3; then a 3 x 3 integer matrix inverted on the inverse tab, its result saved
# through the result grid's menu and read back as fractions in lowest terms.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start

# "Ustawienia programu" at the foot of the window.
click_at $((336 + 40)) $((350 + 6))
wait_for 'dlg=$(visible_window "^Ustawienia programu$"); [ -n "$dlg" ]' 50 || fail "no settings dialog"
read -r dx dy < <(xwininfo -id "$dlg" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
# The third radio button of the display group (group at 8, 8; button at 39, 70 within it).
xdotool mousemove $((dx + 8 + 39 + 8)) $((dy + 8 + 70 + 8)) click 1
sleep 0.3
screenshot exact_mode_settings
xdotool mousemove $((dx + 108 + 37)) $((dy + 285 + 12)) click 1
wait_for '[ -z "$(visible_window "^Ustawienia programu$")" ]' 50 || fail "OK left the dialog open"
grep -q "^WyswWart=3" "$work/quorvex.ini" || fail "the settings file holds no WyswWart=3"

# The inverse tab, its order raised from 2 to 3 with the size bar's right arrow.
click_at 300 22
sleep 0.3
click_at $((page_x + 3 + 32 + 121 - 6)) $((page_y + 14 + 29 + 8))
sleep 0.3
type_cells 3 95 "2	1	0	1	3	1	0	1	2	"
xdotool key Escape
click_at $((page_x + 303 + 100)) $((page_y + 41 + 13))
sleep 0.5
screenshot exact_mode_inverse
[ -z "$(visible_window '^Tabulon$')" ] || fail "an error box appeared"

# Save the result grid through its menu's first item, "Zapisz macierz do pliku".
click_at "$(cell_x 261 95 1 1)" "$(cell_y 261 95 1 1)" 3
sleep 0.4
xdotool key Down Return
sleep 1
xdotool type --delay 8 "$work/inverse.txt"
xdotool key Return
wait_for '[ -s "$work/inverse.txt" ]' 50 || fail "the result grid was not saved"
saved=$(tr -d '\r' <"$work/inverse.txt" | paste -sd ' ')
expected="5/8 -1/4 1/8 -1/4 1/2 -1/4 1/8 -1/4 5/8"
[ "$saved" = "$expected" ] || fail "the inverse reads '$saved', expected '$expected'"

e2e_close
echo "passed"
