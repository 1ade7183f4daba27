#!/usr/bin/env bash
# The working window as a user reaches it: a 3 x 3 inverse computed, F9 opens "Kroki
# obliczeń"; its "Kopiuj" and "Kopiuj jako LaTeX" are read back with xclip, and "Zapisz jako
# PDF…" writes a PDF whose first page is turned into a picture (when pdftoppm is there). The
# window follows the determinant tab; closed, the link "Pokaż kroki" beside the tabs opens it
# again after a 4 x 4 inverse.
source "$(dirname "$0")/e2e_lib.sh"

clip_get() { xclip -selection clipboard -o 2>/dev/null || true; }

e2e_start

invert_one_order_up "2	1	0	1	3	1	0	1	2	"
screenshot steps_inverse_computed

xdotool key F9
wait_for 'steps=$(visible_window "^Kroki obliczeń$"); [ -n "$steps" ]' 50 || fail "F9 opened no working window"
sleep 0.5
import -window "$steps" "$artifacts/steps_window_inverse.png"

# The window opens with "Kopiuj" focused; the next button is "Kopiuj jako LaTeX".
xdotool windowactivate --sync "$steps" >/dev/null 2>&1 || true
xdotool key space
wait_for 'clip_get | grep -q "^Krok 1: "' 30 || fail "Kopiuj put no working on the clipboard"
text=$(clip_get)
printf '%s\n' "$text" >"$artifacts/steps_inverse.txt"
grep -q '^Metoda Gaussa–Jordana na macierzy \[A | I\]:$' <<<"$text" || fail "no [A | I] heading: $text"
grep -qP '^2\t1\t0\t1\t0\t0$' <<<"$text" || fail "the start [A | I] is not the typed matrix"
grep -qP '^1\t0\t0\t5/8\t-1/4\t1/8$' <<<"$text" || fail "the last step is not [I | A^-1]"
grep -q '^Krok [0-9]*: w[0-9] ← ' <<<"$text" || fail "no row operation in the grammar"

xdotool key Tab space
wait_for 'clip_get | grep -q "documentclass"' 30 || fail "Kopiuj jako LaTeX put no LaTeX on the clipboard"
clip_get >"$artifacts/steps_inverse.tex"
grep -q '\\begin{bmatrix}' "$artifacts/steps_inverse.tex" || fail "no bmatrix in the LaTeX"
grep -q '\\frac{5}{8} & -\\frac{1}{4} & \\frac{1}{8}' "$artifacts/steps_inverse.tex" ||
  fail "the inverse is not in the LaTeX"
if command -v pdflatex >/dev/null; then
  (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$artifacts/steps_inverse.tex" >/dev/null) ||
    fail "pdflatex did not compile the copied LaTeX"
fi

# "Zapisz jako PDF…": its file dialog takes a path and Return.
xdotool key Tab space
sleep 1
xdotool type --delay 8 "$work/kroki.pdf"
xdotool key Return
wait_for '[ -s "$work/kroki.pdf" ]' 50 || fail "no PDF was written"
head -c 5 "$work/kroki.pdf" | grep -q '%PDF-' || fail "the file is no PDF"
cp "$work/kroki.pdf" "$artifacts/steps_inverse.pdf"
if command -v pdftoppm >/dev/null; then
  pdftoppm -png -r 60 -f 1 -l 1 "$work/kroki.pdf" "$artifacts/steps_inverse_pdf_page"
fi

# The determinant tab: the open window follows the tab shown.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
click_at 40 22
sleep 0.3
determinant_order_up 1
sleep 0.3
type_cells 3 3 "0	1	2	0	3	4	5	6	7	"
xdotool key Escape
xdotool key F9
sleep 0.8
import -window "$steps" "$artifacts/steps_window_determinant.png"
xdotool windowactivate --sync "$steps" >/dev/null 2>&1 || true
xdotool key space
wait_for 'clip_get | grep -q "^det A = (−1)^"' 30 || fail "the window did not follow the determinant tab"

# Closed, then opened again by the link beside the tabs after a 4 x 4 inverse.
xdotool windowactivate --sync "$steps" key --clearmodifiers alt+F4
wait_for '[ -z "$(visible_window "^Kroki obliczeń$")" ]' 30 || fail "the working window did not close"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
invert_one_order_up "2	1	0	0	1	2	1	0	0	1	2	1	0	0	1	2	"
screenshot steps_link_shown
# The link sits at the right end of the tab row, in its lower half.
click_at $((6 + 521 - 35)) $((8 + 19))
wait_for 'steps=$(visible_window "^Kroki obliczeń$"); [ -n "$steps" ]' 50 || fail "the link opened no working window"
sleep 0.8
import -window "$steps" "$artifacts/steps_window_inverse_4x4.png"
xdotool windowactivate --sync "$steps" >/dev/null 2>&1 || true
xdotool key space
wait_for 'clip_get | grep -qP "^0\t0\t1\t2\t0\t0\t0\t1$"' 30 || fail "the link did not show the 4 x 4 inverse's working"
grep -qP '^1\t0\t0\t0\t4/5\t-3/5\t2/5\t-1/5$' <<<"$(clip_get)" || fail "the 4 x 4 working does not end in [I | A^-1]"

e2e_close
echo "passed"
