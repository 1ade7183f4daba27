# Helpers for the packaging tests' checks inside xvfb-run; sourced there.

# A window manager, so windows get frames and dialogs are placed as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
x_session_wm=$!
trap 'kill "$x_session_wm" 2>/dev/null || true' EXIT
sleep 0.5

# Prints the id of the first visible window whose title matches $1, waiting up to 10 s.
wait_window() {
  local win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && { echo "$win"; return 0; }
    sleep 0.1
  done
  return 1
}

# Clicks at a point given relative to a window's client area.
click_in() {
  local win=$1 x=$2 y=$3 ox oy
  read -r ox oy < <(xwininfo -id "$win" |
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
  xdotool mousemove $((ox + x)) $((oy + y)) click 1
}

# Fails the test when a warning box is showing.
no_warning_box() {
  ! xdotool search --onlyvisible --name '^Ostrzeżenie$' >/dev/null 2>&1
}
