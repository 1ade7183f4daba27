#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its name, fields and contents. As root (CI's
# throw-away machine) it also installs the package, starts the program from /usr/bin, and
# removes the package again.
# Usage: deb_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(readlink -f "$1")
version=$2
here=$(dirname "$(readlink -f "$0")")
fail() { echo "FAIL: $*"; exit 1; }

cmake --build "$build" --target package >/dev/null
deb=$build/tabulon_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tabulon ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = math ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
# Computed from the binaries (Qt Widgets, the C library), plus the SVG plugins the window's
# pictures are drawn by.
for lib in libqt6widgets6 libc6 libqt6svg6; do
  field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/tabulon ./usr/lib/tabulon/libnovetto.so \
         ./usr/share/applications/pl.tabulon.Tabulon.desktop \
         ./usr/share/metainfo/pl.tabulon.Tabulon.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/tabulon.svg \
         ./usr/share/icons/hicolor/48x48/apps/tabulon.png \
         ./usr/share/icons/hicolor/256x256/apps/tabulon.png \
         ./usr/share/man/man1/tabulon.1.gz ./usr/share/man/pl/man1/tabulon.1.gz \
         ./usr/share/tabulon/translations/tabulon_en.qm \
         ./usr/share/doc/tabulon/copyright ./usr/share/doc/tabulon/changelog.gz; do
  grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done

# Lintian's verdict is kept beside the build; an error, or a warning the README does not
# list and justify (lintian_accepted.txt), fails the test.
artifacts=$build/package-artifacts
mkdir -p "$artifacts"
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup.sh installs it)"
lintian --info --display-level '>=pedantic' "$deb" >"$artifacts/lintian.txt" 2>&1 || true
accepted=$(grep -v '^#' "$here/lintian_accepted.txt" | awk 'NF {print $1}')
while read -r level tag; do
  grep -qx -- "$tag" <<<"$accepted" || fail "lintian $level: $tag (see $artifacts/lintian.txt)"
done < <(sed -n 's/^\([EW]\): tabulon[^:]*: \([^ ]*\).*/\1 \2/p' "$artifacts/lintian.txt" | sort -u)

if [ "$(id -u)" -ne 0 ]; then
  echo "passed (contents only: installing needs root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' tabulon 2>/dev/null | grep -q "install ok installed"; then
  echo "passed (contents only: a tabulon package is installed already and stays untouched)"
  exit 0
fi

trap 'dpkg --purge tabulon >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
[ "$(/usr/bin/tabulon --version)" = "Tabulon $version" ] || fail "tabulon --version"
home=$(mktemp -d)
xvfb-run -a -s "-screen 0 800x600x24" bash -s "$here" "$home" "$version" <<'INNER' ||
set -euo pipefail
source "$1/x_session.sh"
home=$2 version=$3
HOME=$home XDG_CONFIG_HOME=$home/config /usr/bin/tabulon & pid=$!
status=0
wait_window "^Tabulon v${version//./\\.}\$" >/dev/null || status=1
no_warning_box || status=2
kill "$pid"
wait "$pid" 2>/dev/null || true
exit "$status"
INNER
  fail "the installed program did not start cleanly"
rm -rf "$home"
dpkg --purge tabulon >/dev/null || fail "dpkg --purge failed"
[ ! -e /usr/bin/tabulon ] && [ ! -e /usr/lib/tabulon ] || fail "files left behind after removal"
echo "passed"
