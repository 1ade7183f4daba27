#!/usr/bin/env bash
# The window and the command line read cells under each locale: the window as it starts in
# that locale, the command line run in it. The determinant of
#   | 2,5  1.5 |
#   | -1   1   |
# is the sum of the two first cells, so the separator decides which of them counts. Typed into
# the window under a comma locale, "1.5" is stored as "1,5" (the keypad's point); a file keeps
# its texts, so the command line reads it as 0 and says so on standard error.
source "$(dirname "$0")/e2e_lib.sh"

printf '2,5\t1.5\n-1\t1\n' >"$work/a.txt"

check_locale() {
  local cell=$2 expected=$3 command_line_expected=$4 notice=$5
  e2e_locale=$1
  e2e_start "$(printf '[Ustawienia]\nWersja=0')"
  type_cells 3 3 "2,5	1.5	-1	1"
  xdotool key Return
  click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
  sleep 0.5
  screenshot "locale_$1"
  local window stored
  window=$(read_result_box)
  stored=$(copy_cell 3 3 2 1)
  e2e_close
  local command_line
  command_line=$(LC_ALL=$1 "$work/$(basename "$exe")" det "$work/a.txt" 2>"$work/err.txt") || true
  echo "$1: cell '$stored', window '$window', command line '$command_line', $(cat "$work/err.txt")"
  [ "$stored" = "$cell" ] || fail "$1: the typed 1.5 is stored as '$stored', not '$cell'"
  [ "$window" = "$expected" ] || fail "$1: the determinant is '$window', not '$expected'"
  [ "$command_line" = "$command_line_expected" ] ||
    fail "$1: the command line gives '$command_line', not '$command_line_expected'"
  [ "$(cat "$work/err.txt")" = "$notice" ] || fail "$1: standard error was '$(cat "$work/err.txt")'"
}

zeroed_b='Komórka A(1,2) nie zawierała liczby – przyjęto 0.'
zeroed_a='Komórka A(1,1) nie zawierała liczby – przyjęto 0.'
# Locales other than Polish and C speak English.
zeroed_a_en='Cell A(1,1) held no number – 0 was used.'
check_locale C 1.5 1.5 1.5 "$zeroed_a"
check_locale en_US.UTF-8 1.5 1.5 1.5 "$zeroed_a_en"
check_locale pl_PL.UTF-8 1,5 4 2,5 "$zeroed_b"
# Qt's own tables give this locale a comma; the C library has no such locale.
check_locale de_XX.UTF-8 1.5 1.5 1.5 "$zeroed_a_en"

# The numeric keypad's point under pl_PL.UTF-8: the cell holds 2,35 and counts as 2,35.
e2e_locale=pl_PL.UTF-8
e2e_start "$(printf '[Ustawienia]\nWersja=0')"
type_cells 3 3 "2.35	1	-1	1"
xdotool key Return
click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
sleep 0.5
screenshot locale_keypad_point
result=$(read_result_box)
stored=$(copy_cell 3 3 1 1)
e2e_close
echo "pl_PL keypad point: cell '$stored', determinant '$result'"
[ "$stored" = "2,35" ] || fail "the typed 2.35 is stored as '$stored'"
[ "$result" = "3,35" ] || fail "the determinant is '$result', not 3,35"
echo "passed"
