#!/usr/bin/env bash
# Where windows open: the updater's warning, shown before the main window exists, in the middle
# of the screen; the settings dialog in the middle of the main window wherever that was moved,
# the about window in the middle of the screen. Centres are those of the frames the user sees,
# title bars included, read from the X server.
source "$(dirname "$0")/e2e_lib.sh"

# Prints the centre of a window's frame as "x y".
frame_centre() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4}
    /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  # A window without a frame has no extents.
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d , ||
    true)
  l=${l:-0} r=${r:-0} t=${t:-0} b=${b:-0}
  echo $(((2 * x - l + w + r) / 2)) $(((2 * y - t + h + b) / 2))
}

# Fails unless the centres "x y" of $2 and $3 lie within 3 pixels of each other.
same_centre() {
  local ax ay bx by
  read -r ax ay <<<"$2"
  read -r bx by <<<"$3"
  [ $((ax - bx)) -le 3 ] && [ $((bx - ax)) -le 3 ] && [ $((ay - by)) -le 3 ] &&
    [ $((by - ay)) -le 3 ] || fail "$1: centre at $2, expected $3"
  echo "$1: centre at $2, expected $3"
}

# Without its updater library beside it the program warns before its window appears.
cp "$exe" "$work/"
export LC_ALL=C.UTF-8
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$work/$(basename "$exe")" &
pid=$!
wait_for 'box=$(visible_window "^Ostrzeżenie$"); [ -n "$box" ]' 100 || fail "no warning at start"
sleep 0.3
screenshot warning_at_start
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
same_centre "the warning" "$(frame_centre "$box")" "$((sw / 2)) $((sh / 2))"
xdotool windowactivate --sync "$box" key Return
wait_for 'win=$(visible_window "^${title//./\\.}\$"); [ -n "$win" ]' 100 ||
  fail "no main window after the warning"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.3
# The main window moved away from the middle of the screen, as a user may drag it.
xdotool windowmove --sync "$win" 40 60
sleep 0.5
window_origin
main=$(frame_centre "$win")

# "Ustawienia programu" and "o programie" at the foot of the window.
for link in "Ustawienia programu:376:$main" "o programie:490:$((sw / 2)) $((sh / 2))"; do
  IFS=: read -r caption x centre <<<"$link"
  click_at "$x" $((350 + 6))
  wait_for 'dlg=$(visible_window "^$caption\$"); [ -n "$dlg" ]' 50 || fail "no window '$caption'"
  sleep 0.3
  screenshot "placed_${caption// /_}"
  same_centre "$caption" "$(frame_centre "$dlg")" "$centre"
  xdotool windowactivate --sync "$dlg" key --clearmodifiers alt+F4
  wait_for '[ -z "$(visible_window "^$caption\$")" ]' 50 || fail "Alt+F4 left '$caption' open"
done

e2e_close
echo "passed"
