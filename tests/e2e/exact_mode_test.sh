#!/usr/bin/env bash
# The exact mode as a user reaches it: the settings dialog's third radio button and OK, which
# saves mode 3; then a 3 x 3 integer matrix inverted on the inverse tab, its result saved
# through the result grid's menu and read back as fractions in lowest terms; then a pasted
# 20 x 20 of 100-digit fractions, whose inverse takes many seconds, cancelled with "Przerwij".
source "$(dirname "$0")/e2e_lib.sh"

# The processes computing for the window: the children of its launcher, or, without one, its
# own.
computing_children() {
  local child
  for child in $(pgrep -P "$pid"); do
    if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = tabulon-calls ]; then
      pgrep -P "$child"
    else
      echo "$child"
    fi
  done
}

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
xdotool mousemove $((dx + 108 + 37)) $((dy + 343 + 12)) click 1
wait_for '[ -z "$(visible_window "^Ustawienia programu$")" ]' 50 || fail "OK left the dialog open"
grep -q "^WyswWart=3" "$work/quorvex.ini" || fail "the settings file holds no WyswWart=3"

invert_one_order_up "2	1	0	1	3	1	0	1	2	"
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

# Digit-heavy exact work runs behind the progress dialog, and "Przerwij" gives the window back
# within a second with nothing left computing.
python3 -c '
import random
random.seed(1)
for i in range(20):
    print("\t".join("%d/%d" % (random.randint(10**99, 10**100), random.randint(10**99, 10**100))
                    for j in range(20)), end="\r\n")' | xclip -selection clipboard -i
click_at "$(cell_x 3 95 1 1)" "$(cell_y 3 95 1 1)"
sleep 0.3
xdotool key --clearmodifiers ctrl+v Escape
sleep 0.5
screenshot exact_mode_heavy_pasted
click_at $((page_x + 303 + 100)) $((page_y + 41 + 13))
wait_for 'progress=$(visible_window "^Tabulon$"); [ -n "$progress" ]' 100 ||
  fail "no progress dialog for the digit-heavy inverse"
sleep 1
screenshot exact_mode_heavy_inverse
launcher=$(pgrep -P "$pid" -x tabulon-calls)
[ -n "$launcher" ] || fail "the window started no launcher for its children"
[ -n "$(computing_children)" ] || fail "the heavy inverse runs in no child process"
read -r px py pw ph < <(window_geometry "$progress")
start=$(date +%s%N)
xdotool mousemove $((px + pw - 52)) $((py + ph - 23)) click 1
# The dialog closes only once the work has ended.
wait_progress_closed "Przerwij"
echo "the progress dialog closed ${took} ms after Przerwij"
[ "$took" -le 1000 ] || fail "the work ended ${took} ms after Przerwij"
# The window answers again: its "o programie" link opens the about window.
click_at 500 356
wait_for '[ -n "$(visible_window "^O programie")" ]' 50 || fail "the window took no click after the cancel"
[ -z "$(computing_children)" ] || fail "the work goes on in a child after the cancel"
xdotool key Escape

e2e_close
# Ended is gone or a zombie: an orphan waits for the system's first process to reap it, which
# here may take seconds.
launcher_ended() {
  local state
  state=$(ps -o stat= -p "$launcher" 2>/dev/null) || return 0
  [[ $state == Z* ]]
}
wait_for launcher_ended 20 || fail "the launcher outlived the window"
echo "passed"
