#!/usr/bin/env bash
# The manual pages and `tabulon --help` tell the same story: every command, option and exit
# status the program's usage names is in each page, every option a page names is one the
# program takes, and groff reads the pages without a warning.
# Usage: man_page_test.sh TABULON MAN_PAGE...
set -euo pipefail
tabulon=$1
shift
fail() { echo "FAIL: $*"; exit 1; }

# The usage as a page's reader sees it: the Polish page beside the Polish usage (the C locale
# speaks Polish), the English page beside the English one.
read_usage() {
  usage=$(LC_ALL=$1 "$tabulon" --help)
  options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$usage" | sort -u)
  commands=$(sed -n 's/^  tabulon \([a-z]\+\) .*/\1/p' <<<"$usage" | sort -u)
  local exits=${usage#*Kod wyjścia:}
  exits=${exits#*Exit status:}
  statuses=$(grep -oE '\b(0|1|2|130) ' <<<"$exits" | tr -d ' ' | sort -u)
  [ "$(wc -w <<<"$options")" -ge 6 ] && [ "$(wc -w <<<"$commands")" -ge 4 ] &&
    [ "$(wc -w <<<"$statuses")" -eq 4 ] || fail "could not read the usage: $usage"
}

for page in "$@"; do
  case $page in
  */pl/*) read_usage C.UTF-8 ;;
  *) read_usage en_US.UTF-8 ;;
  esac
  warnings=$(zcat -f "$page" | groff -k -man -ww -z -Tutf8 2>&1) || fail "groff failed on $page"
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  text=$(zcat -f "$page" | groff -k -man -Tutf8 -P-cbou 2>/dev/null)
  for word in $options $commands; do
    grep -qE -- "(^|[^a-z-])$word([^a-z-]|\$)" <<<"$text" || fail "$page lacks $word"
  done
  exit_section=$(sed -n '/^\(EXIT STATUS\|KOD WYJŚCIA\)$/,/^[A-Z]/p' <<<"$text")
  for status in $statuses; do
    grep -qE "^ +$status\$" <<<"$exit_section" || fail "$page lacks exit status $status"
  done
  for word in $(grep -oE -- '(^|[ [])--[a-z][a-z-]*' <<<"$text" | tr -d ' [' | sort -u); do
    grep -qx -- "$word" <<<"$options" || fail "$page names $word, which tabulon does not take"
  done
done
echo "passed"
