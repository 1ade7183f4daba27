#!/usr/bin/env bash
# At the largest size setting, 32767: the determinant's order dragged to it, three cells typed,
# and the grid's menu "Przenieś wartości macierzy do" -> "transponowania macierzy". The window
# answers within a few seconds, and the transposition's A holds the three cells, with the rest
# of the 32767 x 32767 empty. Then the compute button, and Ctrl+A with Delete on A, each over a
# billion cells of area: the window answers within as long, A(Tr) reads the three cells turned
# and A reads back empty. A save of A is cancelled with "Przerwij" and leaves no file.
# Delete undone, a close and a restart bring A back from the session. The program runs with 4 GB of address space,
# so a change that costs the area fails here instead of taking the machine's memory. Keeps the
# screenshots.
source "$(dirname "$0")/e2e_lib.sh"

e2e_launcher="prlimit --as=4000000000 --"
e2e_start "$(printf '[Ustawienia]\nWersja=0\nMaxSiz=32767')"
# The size bar's thumb dragged from its left end past its right one.
bar_y=$((oy + page_y + 75 + 8))
xdotool mousemove $((ox + page_x + 376 + 20)) "$bar_y" mousedown 1
xdotool mousemove --sync $((ox + page_x + 376 + 60)) "$bar_y"
xdotool mousemove --sync $((ox + page_x + 376 + 200)) "$bar_y" mouseup 1
sleep 0.5
# A click inside the value cells, then the first cell by keys: the row header is wider now.
click_at $((page_x + 3 + 200)) $((page_y + 3 + 24 * 3 + 12))
sleep 0.3
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 8 "$(printf '11\t12\t13\t')"
xdotool key Escape
sleep 0.3
screenshot hostile_sizes_filled
click_at $((page_x + 3 + 200)) $((page_y + 3 + 24 * 3 + 12)) 3
sleep 0.4
start=$(date +%s%N)
xdotool key --clearmodifiers Down Down Down Right Return
# The window answers: a click into a grid of the transposition tab (at x), Ctrl+Home, a
# selection of three cells by the two keys given and a copy give the clipboard back.
read_cells() { # x key
  click_at $((page_x + 3 + $1)) $((page_y + 95 + 24 * 3 + 12))
  xdotool key --clearmodifiers ctrl+Home "shift+$2" "shift+$2" ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}
read_target() { read_cells 200 Right; }
first_line() { head -n 1 | tr -d "\r"; }
joined() { tr -d "\r" | paste -sd " "; }
# Waits up to 20 s for the reader and its shaping (a function each) to give the clipboard back
# after what was done; sets $answer and $answered_ms, the time since $start.
wait_answer() { # reader shaping what
  reader=$1 shaping=$2
  printf 'none' | xclip -selection clipboard
  answer=""
  # wait_for evaluates its text with positional parameters of its own.
  wait_for 'answer=$($reader | $shaping); [ "$answer" != none ]' 200 ||
    fail "the window did not answer within 20 s of $3"
  answered_ms=$((($(date +%s%N) - start) / 1000000))
}
wait_answer read_target first_line "the transfer"
cells=$answer took=$answered_ms
screenshot hostile_sizes_transferred
xdotool key --clearmodifiers ctrl+End ctrl+c
sleep 0.2
last=$(xclip -o -selection clipboard 2>/dev/null || true)
# The compute button turns the billion cells over by the three stored: A(Tr)'s first column
# reads 11 12 13.
xdotool key --clearmodifiers alt+t
start=$(date +%s%N)
read_turned() { read_cells 458 Down; }
wait_answer read_turned joined "the transposition"
turned=$answer turned_took=$answered_ms
screenshot hostile_sizes_turned
# The whole of A selected and deleted.
read_target >/dev/null
xdotool key --clearmodifiers ctrl+a Delete
start=$(date +%s%N)
wait_answer read_target first_line "Delete"
cleared=$answer cleared_took=$answered_ms
screenshot hostile_sizes_deleted
# A's menu "Zapisz macierz do pliku" at 32767 x 32767: two bytes for each of a billion empty
# cells, written behind the progress dialog; "Przerwij" gives the window back within a second
# and leaves no file.
click_at $((page_x + 3 + 200)) $((page_y + 95 + 24 * 3 + 12)) 3
sleep 0.4
xdotool key --clearmodifiers Down Down Return
sleep 1
xdotool type --delay 8 "$work/huge.txt"
xdotool key Return
wait_for 'progress=$(visible_window "^Tabulon$"); [ -n "$progress" ]' 100 ||
  fail "no progress dialog for the save of a 32767 x 32767 grid"
screenshot hostile_sizes_saving
read -r px py pw ph < <(window_geometry "$progress")
start=$(date +%s%N)
xdotool mousemove $((px + pw - 52)) $((py + ph - 23)) click 1
wait_progress_closed "Przerwij on the save"
save_cancel_took=$took
[ "$save_cancel_took" -le 1000 ] || fail "the save ended ${save_cancel_took} ms after Przerwij"
[ ! -e "$work/huge.txt" ] || fail "the cancelled save left $work/huge.txt"
[ -z "$(find "$work" -maxdepth 1 -name '.tabulon-*.tmp')" ] ||
  fail "the cancelled save left a temporary file: $(ls -a "$work")"

# The Delete undone, the window closed and started again on the same tab: the session keeps
# the 32767 x 32767 grids by what they store, and the transposition's A comes back.
xdotool key --clearmodifiers ctrl+z
sleep 0.5
e2e_close
e2e_start
start=$(date +%s%N)
wait_answer read_target first_line "the restart"
kept=$answer
screenshot hostile_sizes_restarted
e2e_close
echo "answered after ${took} ms: first row '$cells', last cell '$last'"
echo "answered after the transposition in ${turned_took} ms: first column '$turned'"
echo "answered after Delete in ${cleared_took} ms: first row '$cleared'"
echo "the save's progress dialog closed ${save_cancel_took} ms after Przerwij"
[ "$cells" = "$(printf '11\t12\t13')" ] || fail "the transposition's A starts '$cells', not 11 12 13"
[ -z "$(printf '%s' "$last" | tr -d '\r\n')" ] || fail "the last cell holds '$last', not nothing"
[ "$turned" = "11 12 13" ] || fail "A(Tr) starts with the column '$turned', not 11 12 13"
[ "$cleared" = "$(printf '\t\t')" ] || fail "after Delete the first row reads '$cleared', not empty"
[ "$kept" = "$(printf '11\t12\t13')" ] ||
  fail "after a restart the transposition's A starts '$kept', not 11 12 13"
echo "passed"
