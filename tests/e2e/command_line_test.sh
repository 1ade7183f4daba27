#!/usr/bin/env bash
# The real executable as a command-line tool: it needs no display, reads standard input,
# reports through its exit status, shows progress only on a terminal, and stops cleanly on
# Ctrl+C. Usage: command_line_test.sh TABULON
set -euo pipefail
exe=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# No X server, no Wayland and no Qt platform: a window could not even open.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_CONFIG_HOME="$work/config" "$exe" "$@"; }

printf '4\n7\n2\n6\n' >a.txt
[ "$(run det a.txt)" = 10 ] || fail "det of a file"
[ "$(printf '1\n2\n3\n4\n' | run det -)" = -2 ] || fail "det of standard input"
status=0; run det missing.txt 2>err.txt || status=$?
[ "$status" = 2 ] || fail "a missing file gave status $status"
grep -q '^Cannot open file ".*missing.txt"\. ' err.txt || fail "missing file message: $(cat err.txt)"
status=0; printf '1\n2\n2\n4\n' | run inv - >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] && [ ! -s out.txt ] || fail "a singular inverse gave status $status"
grep -q '^Wyznacznik macierzy jest równy 0$' err.txt || fail "singular message: $(cat err.txt)"
[ ! -e "$work/config" ] || fail "the command line wrote settings"

# Hostile input and output: each case runs under an address-space cap, so reading without a
# bound would end in an allocation failure rather than a pass.
capped() { (ulimit -v 2000000; run "$@"); }
status=0; capped det - </dev/zero >out.txt 2>err.txt || status=$?
[ "$status" = 2 ] && grep -q '^standardowe wejście: błąd odczytu (' err.txt || fail "/dev/zero on standard input: $status $(cat err.txt)"
status=0; capped det - <"$work" >out.txt 2>err.txt || status=$?
[ "$status" = 2 ] && [ "$(cat err.txt)" = "standardowe wejście: błąd odczytu (Is a directory)." ] || fail "a folder on standard input: $status $(cat err.txt)"
status=0; yes 1 | capped det - >out.txt 2>err.txt || status=$?
[ "$status" = 2 ] && [ "$(cat err.txt)" = "Dane wejściowe są za duże (standardowe wejście: ponad 16 MiB)." ] || fail "yes 1 on standard input: $status $(cat err.txt)"
status=0; capped tr a.txt --cols 10000000 >out.txt 2>err.txt || status=$?
[ "$status" = 2 ] && [ ! -s out.txt ] && grep -q 'jest za duża; największy wymiar to 32767\.$' err.txt || fail "--cols 10000000: $status $(cat err.txt)"
status=0; run det a.txt >/dev/full 2>err.txt || status=$?
[ "$status" = 1 ] && [ "$(cat err.txt)" = "Nie można zapisać wyniku na standardowe wyjście (No space left on device)." ] || fail ">/dev/full: $status $(cat err.txt)"
status=0; run --help >&- 2>err.txt || status=$?
[ "$status" = 1 ] && grep -q '^Nie można zapisać wyniku' err.txt || fail "closed standard output: $status $(cat err.txt)"

# Linear systems: the solution on standard output, its sentence on standard error; an
# inconsistent system prints nothing and exits 1.
printf '1\t2\t3\t6\n' >sys.txt
status=0; run solve sys.txt --format fractions >out.txt 2>err.txt || status=$?
[ "$status" = 0 ] || fail "solve of a consistent system gave status $status"
[ "$(cat out.txt)" = "$(printf '6\t-2\t-3\n0\t1\t0\n0\t0\t1')" ] || fail "solve printed $(cat -A out.txt)"
[ "$(cat err.txt)" = "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + t2·v2." ] || fail "solve said $(cat err.txt)"
printf '1\t1\n1\t1\n' >a2.txt; printf '1\n2\n' >b2.txt
status=0; run solve a2.txt b2.txt >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] && [ ! -s out.txt ] || fail "an inconsistent system gave status $status, printed $(cat out.txt)"
[ "$(cat err.txt)" = "Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2." ] || fail "inconsistent: $(cat err.txt)"
[ "$(run rank a2.txt b2.txt 2>err.txt)" = 2 ] && [ ! -s err.txt ] || fail "rank of [A|B]"
[ "$(run rref a2.txt)" = "$(printf '1\t1\n0\t0')" ] || fail "rref of A"
run --help >help.txt; grep -q '^  tabulon solve A \[B\]' help.txt || fail "--help does not tell of solve"

# A cell that is no number counts as 0 and standard error names it; --strict refuses it.
out=$(printf '1,5 2\n3 4\n' | LC_ALL=C run det - 2>err.txt)
[ "$out" = -6 ] || fail "det with a comma in a point locale printed '$out'"
[ "$(cat err.txt)" = 'Komórka A(1,1) nie zawierała liczby – przyjęto 0.' ] ||
  fail "no notice of the zeroed cell: $(cat err.txt)"
status=0; printf '1 abc\n3 4\n' | run det --strict - >out.txt 2>err.txt || status=$?
[ "$status" = 2 ] && [ ! -s out.txt ] || fail "--strict gave status $status, printed $(cat out.txt)"
[ "$(cat err.txt)" = 'Komórka A(1,2) nie zawierała liczby – przyjęto 0.' ] ||
  fail "--strict said: $(cat err.txt)"
# One value per line, one of them after a tab, is a file of lines, not a ragged grid.
printf '1\n2\n\t3\n4\n' >tab3.txt
[ "$(run det tab3.txt 2>err.txt)" = 4 ] || fail "the tab-3 file was not read as lines"
grep -q 'A(2,1)' err.txt || fail "the tab-3 file's cell is not named: $(cat err.txt)"
# Rows of cells, as Ctrl+C writes them.
printf '1\t2\t3\n4\t5\t6\n7\t8\t10\n' >rows.txt
[ "$(run det rows.txt)" = -3 ] || fail "the tab rows' determinant"
# An 80-bit result far from the exact one: printed as computed, the exact value on standard error.
printf '1E20\t1\t-1E20\n' >row.txt
printf '1\n1\n1\n' >column.txt
[ "$(run mul row.txt column.txt 2>err.txt)" = 0 ] || fail "the product row was not printed as computed"
[ "$(cat err.txt)" = "Uwaga: wynik obliczony w arytmetyce 80-bitowej odbiega od dokładnego (wiersz 1, kolumna 1 – dokładnie: 1)." ] ||
  fail "no word of the exact product: $(cat err.txt)"

# Order 15 without zeros: the expansion runs for hours unless interrupted.
for i in $(seq 1 225); do echo $(( (i * 7) % 13 + 1 )); done >big.txt

# On a terminal (script gives one) progress shows on standard error; Ctrl+C ends the
# computation with status 130 and no result.
script -qec "sh -c 'echo \$\$ >pid; exec env -u DISPLAY $exe det big.txt'" /dev/null >tty.txt & sess=$!
for _ in $(seq 1 100); do grep -q 'Trwa obliczanie' tty.txt 2>/dev/null && break; sleep 0.1; done
grep -q 'Trwa obliczanie' tty.txt || { kill "$(cat pid)" 2>/dev/null; fail "no progress on a terminal"; }
kill -INT "$(cat pid)"
status=0; wait "$sess" || status=$?
[ "$status" = 130 ] || fail "Ctrl+C on a terminal gave status $status"
grep -q 'Przerwano\.' tty.txt || fail "no word of the interruption: $(cat -v tty.txt)"

# solve on a large system of 25-digit decimals: the same progress on a terminal and the same
# clean stop on Ctrl+C.
awk 'BEGIN { srand(7); n = 400
  for (i = 0; i < n; i++) { line = ""
    for (j = 0; j <= n; j++) { s = (rand() < 0.5 ? "-" : "") "0."
      for (d = 0; d < 25; d++) s = s int(rand() * 10)
      line = line (j ? "\t" : "") s }
    print line } }' >bigsys.txt
script -qec "sh -c 'echo \$\$ >pid; exec env -u DISPLAY $exe solve bigsys.txt'" /dev/null >tty.txt & sess=$!
for _ in $(seq 1 100); do grep -q 'Trwa obliczanie' tty.txt 2>/dev/null && break; sleep 0.1; done
grep -q 'Trwa obliczanie' tty.txt || { kill "$(cat pid)" 2>/dev/null; fail "solve shows no progress on a terminal"; }
kill -INT "$(cat pid)"
status=0; wait "$sess" || status=$?
[ "$status" = 130 ] || fail "Ctrl+C during solve gave status $status"
grep -q 'Przerwano\.' tty.txt || fail "solve: no word of the interruption: $(cat -v tty.txt)"
grep -q 'Układ' tty.txt && fail "an interrupted solve still told its case: $(cat -v tty.txt)"

# Not a terminal: no progress lines in a log, the same clean stop.
(exec env -u DISPLAY "$exe" det big.txt >out.txt 2>err.txt) & pid=$!
sleep 1.5
kill -INT "$pid"
status=0; wait "$pid" || status=$?
[ "$status" = 130 ] || fail "SIGINT gave status $status"
[ ! -s out.txt ] || fail "an interrupted determinant printed $(cat out.txt)"
[ "$(cat err.txt)" = "Przerwano." ] || fail "standard error was: $(cat -v err.txt)"
echo "passed"
