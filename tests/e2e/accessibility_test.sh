#!/usr/bin/env bash
# A screen reader's way through the window: with an AT-SPI bus, every tab, grid, size bar,
# button, link and the result box is found by role and name; a matrix typed into the cell the
# bus places on the screen gives its determinant when the button is pressed through the bus,
# read back from the result box through the bus.
if [ -z "${E2E_UNDER_DBUS:-}" ]; then
  export E2E_UNDER_DBUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
here=$(dirname "$(readlink -f "$0")")

start_accessibility_bus

e2e_start
out=$(/usr/bin/python3 "$here/accessible_tree.py" "$pid" check) || fail "$out"
read -r x y <<<"$out"
[[ "$x" =~ ^[0-9]+$ && "$y" =~ ^[0-9]+$ ]] || fail "no position for the first cell: $out"
xdotool mousemove "$x" "$y" click 1
sleep 0.3
xdotool type --delay 50 "1	2	3	4"
xdotool key Return
sleep 0.3
screenshot accessibility_typed
result=$(/usr/bin/python3 "$here/accessible_tree.py" "$pid" compute) || fail "$result"
[ "$result" = "-2" ] || fail "the result box reads '$result' through the bus, expected -2"
screenshot accessibility_computed

e2e_close
echo "passed"
