#!/usr/bin/env bash
# The window remembers: resized, with a 3 x 3 determinant typed, closed with Alt+F4 and started
# again in the same folder, it opens at the size it was left at with the same cells, and their
# determinant computes. With "Przywracaj macierze po uruchomieniu" unticked in the settings the
# next start opens with empty grids. Keeps screenshots.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start "$(printf '[Ustawienia]\nWersja=0')"
determinant_order_up 1
type_cells 3 3 "2	0	1	1	3	0	0	1	4	"
xdotool key Escape
xdotool windowsize --sync "$win" 800 560
wait_for '[ "$(window_size)" = "800x560" ]' 50 || fail "the window did not take 800x560: $(window_size)"
sleep 0.3
screenshot window_memory_closed
e2e_close

# The same folder: its settings and session file stay.
e2e_start
[ "$(window_size)" = "800x560" ] || fail "the window opens at $(window_size), expected 800x560"
controls_x=$((((800 - 537) * 7 + 5) / 10))
screenshot window_memory_restarted
kept=""
for r in 1 2 3; do
  for c in 1 2 3; do kept+="$(copy_cell 3 3 "$c" "$r") "; done
done
[ "$kept" = "2 0 1 1 3 0 0 1 4 " ] || fail "the restored cells read '$kept'"
compute_determinant
[ "$(read_result_box)" = "25" ] || fail "the restored matrix's determinant reads '$(read_result_box)'"

# The settings dialog (its link's Alt+U), the restore box unticked, then OK.
xdotool key --clearmodifiers alt+u
wait_for 'dlg=$(visible_window "^Ustawienia programu$"); [ -n "$dlg" ]' 50 || fail "no settings dialog"
read -r dx dy < <(xwininfo -id "$dlg" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
xdotool mousemove $((dx + 8 + 8)) $((dy + 262 + 8)) click 1
sleep 0.2
screenshot window_memory_settings
xdotool mousemove $((dx + 108 + 37)) $((dy + 343 + 12)) click 1
wait_for '[ -z "$(visible_window "^Ustawienia programu$")" ]' 50 || fail "OK left the dialog open"
grep -q '^PrzywracajMacierze=0' "$work/quorvex.ini" || fail "the restore key was not written off"
e2e_close

e2e_start
[ "$(window_size)" = "800x560" ] || fail "the window's size was not kept: $(window_size)"
[ -z "$(copy_cell 3 3 1 1)" ] || fail "the matrices came back with the restore turned off"
screenshot window_memory_not_restored
e2e_close
echo "passed"
