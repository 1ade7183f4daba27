#!/usr/bin/env bash
# The window and the command line read the same cells alike under each locale: the window as
# it starts in that locale, the command line run in it. The determinant of
#   | 2,5  1.5 |
#   | -1   1   |
# is the sum of the two first cells, so the separator decides which of them counts.
source "$(dirname "$0")/e2e_lib.sh"

printf '2,5\t1.5\n-1\t1\n' >"$work/a.txt"

check_locale() {
  local expected=$2
  e2e_locale=$1
  e2e_start "$(printf '[Ustawienia]\nWersja=0')"
  type_cells 3 3 "2,5	1.5	-1	1"
  xdotool key Return
  click_at $((page_x + 376 + 60)) $((page_y + 122 + 20))
  sleep 0.5
  screenshot "locale_$1"
  local window
  window=$(read_result_box)
  e2e_close
  local command_line
  command_line=$(LC_ALL=$1 "$work/$(basename "$exe")" det "$work/a.txt" 2>/dev/null) || true
  echo "$1: window '$window', command line '$command_line'"
  [ "$window" = "$command_line" ] || fail "$1: the window gives '$window', the command line '$command_line'"
  [ "$window" = "$expected" ] || fail "$1: the determinant is '$window', not '$expected'"
}

check_locale C 1.5
check_locale en_US.UTF-8 1.5
check_locale pl_PL.UTF-8 2,5
# Qt's own tables give this locale a comma; the C library has no such locale.
check_locale de_XX.UTF-8 1.5
echo "passed"
