#!/usr/bin/env bash
# Running out of memory in an edit: a 3 x 3 determinant is typed and the window closed; it is
# started again (the cells come back) with its address space capped some 150 MB above what it
# used the first time, and a 1500 x 1500 block is pasted with Ctrl+V. A box comes up whose text,
# read back through the accessibility bus, is "Za mało pamięci: nie wklejono tekstu; macierze
# pozostały bez zmian."; the grid is as it was, and the window goes on: the determinant
# computes. The window holds little address space to begin with.
if [ -z "${E2E_UNDER_DBUS:-}" ]; then
  export E2E_UNDER_DBUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
here=$(dirname "$(readlink -f "$0")")

# The box's text is read through the bus, as a screen reader would read it.
start_accessibility_bus

e2e_start "$(printf '[Ustawienia]\nWersja=0\nMaxSiz=2000')"
determinant_order_up 1
type_cells 3 3 "2	0	1	1	3	0	0	1	4	"
xdotool key Escape
sleep 0.5
used_kb=$(awk '/^VmSize:/ {print $2}' "/proc/$pid/status")
e2e_close
# The window runs under a cap only if it reserves little: each of its threads once kept a heap
# of its own, 64 MB or more apiece (700 MB in all on 15 cores).
[ "$used_kb" -lt $((400 * 1024)) ] ||
  fail "with a 3 x 3 matrix the window holds $used_kb kB of address space"

# The paste needs several times the margin.
e2e_launcher="prlimit --as=$(((used_kb + 150 * 1024) * 1024)) --"
e2e_start
e2e_launcher=""
# The block on the clipboard, served by xclip while the window reads it.
awk 'BEGIN { for (r = 0; r < 1500; r++) { s = "7"; for (c = 1; c < 1500; c++) s = s "\t7"; print s } }' |
  xclip -selection clipboard -i
sleep 0.3
click_cell 3 3 1 1
sleep 0.3
xdotool key --clearmodifiers ctrl+v

box=""
wait_for 'box=$(visible_window "^Tabulon$"); [ -n "$box" ]' 300 ||
  { screenshot out_of_memory_no_box; fail "no box after the paste under the cap"; }
kill -0 "$pid" 2>/dev/null || fail "the window ended"
sleep 0.5
screenshot out_of_memory_box
# A bridge that stopped answering fails here, not at the run's time limit.
said=$(timeout 30 /usr/bin/python3 "$here/accessible_tree.py" "$pid" message) ||
  fail "the box could not be read through the accessibility bus: '$said'"
grep -qxF "Za mało pamięci: nie wklejono tekstu; macierze pozostały bez zmian." <<<"$said" ||
  fail "the box says '$said'"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
sleep 0.3
xdotool key --clearmodifiers Return
wait_for '[ -z "$(visible_window "^Tabulon$")" ]' 50 || fail "the box stayed"

# The whole grid copied: a header clicked, Ctrl+A, Ctrl+C; the same cells and order 3.
click_at $((page_x + 3 + 2 + 40 + 20)) $((page_y + 3 + 2 + 12))
sleep 0.2
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
kept=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$kept" = "$(printf '2\t0\t1\n1\t3\t0\n0\t1\t4')" ] ||
  fail "after the failed paste the grid reads '$(printf '%q' "$kept")'"
compute_determinant
[ "$(read_result_box)" = "25" ] || fail "the determinant reads '$(read_result_box)'"
screenshot out_of_memory_after
echo "ok: out of memory in a paste left the grid and the window, and the box said so"
