#!/usr/bin/env bash
# The program's language and its help, through real X events:
#  - with only LANG=en_US.UTF-8 set the window speaks English (the settings dialog, the help)
#    and computes as it does in Polish;
#  - "polski" chosen in the settings makes the next start Polish;
#  - F1 opens the help at the section of the focused control; the help window's title names
#    the section, which is what this test reads back.
source "$(dirname "$0")/e2e_lib.sh"

# A dialog's client origin, as window_origin gives the main window's.
dialog_origin() {
  read -r dx dy < <(xwininfo -id "$1" |
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
}

help_window() { visible_window "^Tabulon – $1"; }

# Alt+U, and the settings dialog titled $1 open; $d and its origin $dx $dy set.
open_settings() {
  settings_title=$1
  xdotool windowactivate --sync "$win" key --clearmodifiers alt+u
  wait_for 'd=$(visible_window "^$settings_title\$"); [ -n "$d" ]' 50 ||
    fail "Alt+U opened no settings dialog titled '$settings_title'"
  dialog_origin "$d"
}

e2e_lang=en_US.UTF-8
e2e_start "$(printf '[Ustawienia]\nWersja=0')"
# The command line beside it follows the same rule and the same table.
printf '1\n2\n2\n4\n' >"$work/singular.txt"
message=$("$work/$(basename "$exe")" inv "$work/singular.txt" 2>&1 >/dev/null | head -n 1) || true
[ "$message" = "The determinant of the matrix is 0" ] || fail "English command line: '$message'"
message=$(LANG=pl_PL.UTF-8 "$work/$(basename "$exe")" inv "$work/singular.txt" 2>&1 >/dev/null | head -n 1) || true
[ "$message" = "Wyznacznik macierzy jest równy 0" ] || fail "Polish command line: '$message'"
# The determinant of | 1 2 ; 3 4 | in the English window, as the Polish one gives it.
type_cells 3 3 "1	2	3	4"
xdotool key Return
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
screenshot "language_english_window"
result=$(read_result_box)
[ "$result" = "-2" ] || fail "the English window computes '$result', not -2"

# F1 on the determinant's grid: the English help at the determinant's section.
click_cell 3 3 1 1
xdotool key F1
wait_for 'h=$(help_window "help – The .*Determinant.* tab$"); [ -n "$h" ]' 50 ||
  fail "F1 opened no English help at the determinant: $(xdotool search --onlyvisible --name 'Tabulon' getwindowname %@ 2>/dev/null | tr '\n' '|')"
screenshot "language_english_help"
xdotool windowactivate --sync "$h" key --clearmodifiers alt+F4
wait_for '[ -z "$(help_window help)" ]' 30 || fail "the help window did not close"

# The settings dialog in English; "polski" chosen for the next start.
open_settings "Program settings"
screenshot "language_english_settings"
xdotool mousemove $((dx + 127)) $((dy + 295)) click 1
sleep 0.5
xdotool key Down Return
sleep 0.3
xdotool mousemove $((dx + 145)) $((dy + 355)) click 1
wait_for '[ -z "$(visible_window "^Program settings$")" ]' 30 || fail "OK did not close the settings"
grep -q '^Jezyk=1' "$work/quorvex.ini" || fail "the settings file holds no Jezyk=1: $(cat "$work/quorvex.ini")"
e2e_close

# The next start speaks Polish, LANG notwithstanding.
e2e_start
open_settings "Ustawienia programu"
screenshot "language_polish_settings"
# F1 inside the modal dialog: its help opens at the settings' section and answers.
xdotool key F1
wait_for 'h=$(help_window "pomoc – Ustawienia programu$"); [ -n "$h" ]' 50 ||
  fail "F1 in the settings dialog opened no help: $(xdotool search --onlyvisible --name 'Tabulon' getwindowname %@ 2>/dev/null | tr '\n' '|')"
xdotool windowactivate --sync "$h" key --clearmodifiers alt+F4
wait_for '[ -z "$(help_window "pomoc – Ustawienia programu$")" ]' 30 || fail "the settings' help did not close"
xdotool windowactivate --sync "$d"
xdotool mousemove $((dx + 226)) $((dy + 355)) click 1
wait_for '[ -z "$(visible_window "^Ustawienia programu$")" ]' 30 || fail "Anuluj did not close the settings"

# F1 on the transpose tab's grid: the Polish help at that section.
xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+Tab
sleep 0.3
xdotool key F6
sleep 0.3
xdotool key F1
wait_for 'h=$(help_window "pomoc – Zakładka .*Transponowanie.*$"); [ -n "$h" ]' 50 ||
  fail "F1 opened no Polish help at the transpose tab: $(xdotool search --onlyvisible --name 'Tabulon' getwindowname %@ 2>/dev/null | tr '\n' '|')"
screenshot "language_polish_help"
xdotool windowactivate --sync "$h" key --clearmodifiers alt+F4
e2e_close
echo "passed"
