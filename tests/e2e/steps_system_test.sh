#!/usr/bin/env bash
# The working of the linear system tab as a user reaches it: a 3 x 3 system with infinitely
# many solutions pasted into A and B, "Rozwiąż układ" clicked, F9 opens "Kroki obliczeń" and
# its "Kopiuj" gives, byte for byte, what `tabulon solve --steps` prints before "Wynik:" for
# the same system; "Rząd i postać schodkowa" clicked next, the open window follows and gives
# what `tabulon rref --steps` prints. The solve's "Kopiuj jako LaTeX" compiles with pdflatex.
source "$(dirname "$0")/e2e_lib.sh"

keys() { xdotool key --clearmodifiers --delay 80 "$@"; sleep 0.3; }
clip_set() { printf '%b' "$1" | xclip -selection clipboard -i; sleep 0.3; }
clip_get() { xclip -selection clipboard -o 2>/dev/null || true; }
# The command line's working: its standard output up to the line "Wynik:".
cli_working() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" "$work/$(basename "$exe")" \
    "$@" --steps | awk '/^Wynik:$/ {exit} {print}'
}
# "Kopiuj" in the working window, its text kept in the file.
copy_working() {
  xclip -selection clipboard -i </dev/null
  xdotool windowactivate --sync "$steps" >/dev/null 2>&1 || true
  # "Kopiuj" has the focus when the window opens and after each working it shows.
  xdotool key space
  wait_for 'clip_get | grep -q .' 30 || fail "Kopiuj put nothing on the clipboard"
  clip_get >"$1"
}
same_text() {
  cmp -s "$1" "$2" || fail "$3: the window's text differs from --steps: $(diff "$1" "$2" | head -20)"
  echo "ok: $3"
}

e2e_start

# x + 2y + 3z = 6, twice over, and x + y + z = 3: a line of solutions.
printf '1\t2\t3\n2\t4\t6\n1\t1\t1\n' >"$work/a.txt"
printf '6\n12\n3\n' >"$work/b.txt"

keys ctrl+Prior
click_cell 0 3 1 1
clip_set '1\t2\t3\n2\t4\t6\n1\t1\t1\n'
keys ctrl+v
click_cell 266 3 1 1
clip_set '6\n12\n3\n'
keys ctrl+v Escape
click_at $((page_x + 381)) $((page_y + 256)) # "Rozwiąż układ"
sleep 0.5

xdotool key F9
wait_for 'steps=$(visible_window "^Kroki obliczeń$"); [ -n "$steps" ]' 50 ||
  fail "F9 on the system tab opened no working window"
# Tall enough for the whole working, from [A | B] to the solution set.
xdotool windowsize --sync "$steps" 640 740 >/dev/null 2>&1 || true
sleep 0.8
import -window "$steps" "$artifacts/steps_system_infinite.png"
copy_working "$work/solve_window.txt"
cp "$work/solve_window.txt" "$artifacts/steps_system_solve.txt"
cli_working solve "$work/a.txt" "$work/b.txt" >"$work/solve_cli.txt"
grep -q '^Niewiadome swobodne: x3 = t1\.$' "$work/solve_cli.txt" ||
  fail "the command line's working has no free unknown: $(cat "$work/solve_cli.txt")"
same_text "$work/solve_window.txt" "$work/solve_cli.txt" "solve"

# "Kopiuj jako LaTeX", the next button: the solution set's lines compile too.
xdotool key Tab space
wait_for 'clip_get | grep -q "documentclass"' 30 || fail "Kopiuj jako LaTeX put no LaTeX on the clipboard"
clip_get >"$artifacts/steps_system_solve.tex"
grep -q 'Niewiadome swobodne: x3 = t1\.' "$artifacts/steps_system_solve.tex" ||
  fail "the LaTeX has no free unknown"
if command -v pdflatex >/dev/null; then
  (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$artifacts/steps_system_solve.tex" >/dev/null) ||
    fail "pdflatex did not compile the system's LaTeX"
  echo "ok: the system's LaTeX compiles"
fi
xdotool key shift+Tab

# The other command of the tab: the open window follows it.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
click_at $((page_x + 381)) $((page_y + 284)) # "Rząd i postać schodkowa"
sleep 0.8
copy_working "$work/rref_window.txt"
import -window "$steps" "$artifacts/steps_system_rref.png"
cli_working rref "$work/a.txt" "$work/b.txt" >"$work/rref_cli.txt"
grep -q '^Postać schodkowa zredukowana; kolumny z elementem wiodącym: 1, 2; rząd = 2\.$' \
  "$work/rref_cli.txt" || fail "the command line's rref working: $(cat "$work/rref_cli.txt")"
same_text "$work/rref_window.txt" "$work/rref_cli.txt" "rref"

e2e_close
echo "passed"
