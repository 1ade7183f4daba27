#!/usr/bin/env bash
# A long determinant ended by each way of cancelling its progress dialog: "Przerwij", Esc and
# the title bar's close button. Each must end the work within a second (the program's CPU
# time stops growing), leave the result box as it was, and keep the main window closed to
# input while the dialog is up.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start

determinant_order_up 11
type_cells 3 3 "$(long_determinant_values)"
xdotool key Escape

# An earlier result, from the 2 x 2 corner of the same cells.
determinant_order_down 11
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
before=$(read_result_box)
[ -n "$before" ] || fail "the 2 x 2 determinant left the result box empty"
echo "result box before: $before"
determinant_order_up 11

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

for way in button escape close; do
  click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
  wait_for '[ -n "$(visible_window "^Ostrzeżenie$")" ]' 50 || fail "$way: no question before the long work"
  xdotool key --clearmodifiers alt+t
  wait_for 'progress=$(visible_window "^Tabulon$"); [ -n "$progress" ]' 50 ||
    fail "$way: no progress dialog"
  busy_from=$(cpu_ticks)
  sleep 1
  busy=$(($(cpu_ticks) - busy_from))
  # The main window takes no input meanwhile: a click on its "o programie" link opens nothing.
  click_at 500 356
  sleep 0.3
  [ -z "$(visible_window "^O programie")" ] || fail "$way: the main window took a click"
  screenshot "long_work_$way"

  read -r px py pw ph < <(window_geometry "$progress")
  start=$(date +%s%N)
  case $way in
  button) xdotool mousemove $((px + pw - 52)) $((py + ph - 23)) click 1 ;;
  escape) xdotool key Escape ;;
  close) xdotool mousemove $((px + pw - 10)) $((py - 11)) click 1 ;;
  esac
  wait_progress_closed "$way"
  echo "$way: the dialog closed ${took} ms after the cancel"
  [ "$took" -le 1000 ] || fail "$way: cancelling took ${took} ms"

  # The work has really stopped: over the next second the program uses a small part of the
  # processor time it used while working (both figures share the machine's load).
  idle_from=$(cpu_ticks)
  sleep 1
  idle=$(($(cpu_ticks) - idle_from))
  echo "$way: CPU ticks in one second: ${busy} while working, ${idle} after the cancel"
  # A loaded machine can leave the work few ticks; a handful still shows it ran.
  [ "$busy" -ge 4 ] || fail "$way: the work hardly ran ($busy ticks in 1 s)"
  [ $((idle * 4)) -le "$busy" ] || fail "$way: the work goes on after the cancel"

  after=$(read_result_box)
  [ "$after" = "$before" ] || fail "$way: the result box changed from '$before' to '$after'"
done

e2e_close
echo "passed"
