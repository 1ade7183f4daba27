#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program under Xvfb: it
# must find its updater in the private library folder and keep its settings under
# XDG_CONFIG_HOME, never beside the executable.
# Usage: installed_test.sh BUILD_DIR RECORDING_UPDATER VERSION
set -euo pipefail
build=$(readlink -f "$1")
recorder=$(readlink -f "$2")
version=$3
here=$(dirname "$(readlink -f "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/tabulon lib/tabulon/libnovetto.so \
         share/applications/pl.tabulon.Tabulon.desktop share/metainfo/pl.tabulon.Tabulon.metainfo.xml \
         share/icons/hicolor/scalable/apps/tabulon.svg share/tabulon/translations/tabulon_en.qm; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 48 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/tabulon.png
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size} px"
done
[ -z "$(ls "$prefix/bin" | grep -v '^tabulon$')" ] || fail "bin/ holds more than the program"
# The installed program finds its English table under the prefix.
usage=$(env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  "$prefix/bin/tabulon" --help | head -n 1)
[ "$usage" = "Usage:" ] || fail "the installed program's English usage begins '$usage'"

# An updater that writes down each call beside itself shows the program found this one.
cp "$recorder" "$prefix/lib/tabulon/libnovetto.so"
mkdir -p "$work/home"

xvfb-run -a -s "-screen 0 800x600x24" bash -s "$here" "$prefix" "$work" "$version" <<'INNER'
set -euo pipefail
source "$1/x_session.sh"
prefix=$2 work=$3 version=$4
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null || true; exit 1; }
cd "$work"
HOME=$work/home XDG_CONFIG_HOME=$work/config "$prefix/bin/tabulon" & pid=$!
win=$(wait_window "^Tabulon v${version//./\\.}\$") || fail "the installed program shows no window"
no_warning_box || fail "the program warned that its updater is missing"
# "Ustawienia programu", then OK: the first save creates the configuration folder. Each window
# gets a moment to be placed by the window manager before it is clicked.
sleep 0.5
click_in "$win" 386 356
dialog=$(wait_window '^Ustawienia programu$') || fail "the settings dialog did not open"
sleep 0.5
click_in "$dialog" 145 355
for _ in $(seq 1 50); do [ -f "$work/config/tabulon/quorvex.ini" ] && break; sleep 0.1; done
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER
calls=$(cat "$prefix/lib/tabulon/trelvik-calls.txt" 2>/dev/null || true)
[ "$calls" = "quorvex|$version|Tabulon|1" ] || fail "updater calls: '$calls'"
ini=$work/config/tabulon/quorvex.ini
[ -f "$ini" ] || fail "no settings file under XDG_CONFIG_HOME"
grep -q '^MaxSiz=20' "$ini" || fail "settings file lacks MaxSiz: $(cat "$ini")"
[ "$(stat -c %a "$work/config/tabulon")" = 700 ] || fail "configuration folder is not private"
[ ! -e "$prefix/bin/quorvex.ini" ] || fail "settings written beside the installed program"
[ ! -e "$work/home/.config" ] || fail "settings went to ~/.config despite XDG_CONFIG_HOME"
echo "passed"
