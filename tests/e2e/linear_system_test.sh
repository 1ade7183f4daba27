#!/usr/bin/env bash
# The linear system tab as a user works it: sizes set with the bars' arrows and a system typed
# in, then systems pasted; each button pressed and the result grid X read back through the
# clipboard; a screenshot of each outcome (one solution, infinitely many, none, the reduced
# row echelon form).
source "$(dirname "$0")/e2e_lib.sh"

e2e_start

keys() { xdotool key --clearmodifiers --delay 80 "$@"; sleep 0.3; }
clip_set() { printf '%b' "$1" | xclip -selection clipboard -i; sleep 0.3; }
clip_get() { xclip -selection clipboard -o 2>/dev/null || true; }
# Grids on the page: A at (0, 3), B at (266, 3), X at (0, 166).
copy_x() {
  click_at $((page_x + 20)) $((page_y + 166 + 12))
  sleep 0.2
  keys ctrl+a ctrl+c
}
expect_x() {
  copy_x
  local got; got=$(clip_get)
  [ "$got" = "$(printf '%b' "$1")" ] || fail "$2: X copies as '$(printf '%q' "$got")'"
  echo "ok: $2"
}
solve() { click_at $((page_x + 381)) $((page_y + 256)); sleep 0.5; }
echelon() { click_at $((page_x + 381)) $((page_y + 284)); sleep 0.5; }
no_error_box() { [ -z "$(visible_window '^Tabulon$')" ] || fail "an error box appeared"; }

# Ctrl+PgUp from the first tab wraps round to the last: "Układ równań".
keys ctrl+Prior
screenshot linear_system_tab

# Typed: the equations' bar (right of A) and the unknowns' bar (below A) one step each, to
# 2 x 2; then 2x + y = 3, x + 3y = 5.
click_at $((page_x + 236 + 8)) $((page_y + 3 + 134 - 6))
sleep 0.3
click_at $((page_x + 230 - 6)) $((page_y + 143 + 8))
sleep 0.3
type_cells 0 3 "2	1	1	3	"
keys Escape
type_cells 266 3 "3	5	"
keys Escape
solve
no_error_box
expect_x '0.8\n1.4' "typed system has one solution"
screenshot linear_system_unique

# Pasted: one more unknown than equations, x + 2y + 3z = 1, 4x + 5y + 6z = 1.
click_cell 0 3 1 1
clip_set '1\t2\t3\n4\t5\t6\n'
keys ctrl+v
click_cell 266 3 1 1
clip_set '1\n1\n'
keys ctrl+v Escape
solve
no_error_box
expect_x '-1\t1\n1\t-2\n0\t1' "pasted system: x0 and one direction"
screenshot linear_system_infinite

# The second equation twice the first, its right-hand side not: no solution, X kept.
click_cell 0 3 1 1
clip_set '1\t2\t3\n2\t4\t6\n'
keys ctrl+v
click_cell 266 3 1 1
clip_set '1\n3\n'
keys ctrl+v Escape
solve
no_error_box
expect_x '-1\t1\n1\t-2\n0\t1' "inconsistent system writes nothing to X"
screenshot linear_system_inconsistent

# The reduced form of [A | B]: a pivot in x1 and in b.
echelon
no_error_box
expect_x '1\t2\t3\t0\n0\t0\t0\t1' "reduced row echelon form of [A|B]"
screenshot linear_system_rref

e2e_close
echo "passed"
