#!/usr/bin/env bash
# Installs what building, running and testing Tabulon needs on Debian 12; installs only
# what is missing, so running it again is cheap.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config locales
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  # the translation tools: lupdate and lrelease for the program's English table
  qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
  libgtest-dev libgmock-dev
  libflint-dev python3-sympy
  clang clang-format libclang-rt-14-dev
  xvfb xauth xdotool xclip x11-utils imagemagick openbox
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  # the window as screen readers see it: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi
  # the packaging tests: desktop-file-validate, appstreamcli, file for CPack's dependency scan,
  # and lintian for the package's verdict
  desktop-file-utils appstream file lintian
  # the manual pages' sources become roff through scdoc
  scdoc
  # the working window's PDF, looked at page by page, and its LaTeX compiled
  poppler-utils texlive-latex-recommended
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Tests read numbers, and the window speaks, under an English and a Polish locale.
locales_needed=(en_US.UTF-8 pl_PL.UTF-8)
generate=0
for l in "${locales_needed[@]}"; do
  locale -a | grep -qix "${l/UTF-8/utf8}" || generate=1
done
if [ "$generate" -eq 1 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for l in "${locales_needed[@]}"; do
    $sudo sed -i "s/^# *\(${l} UTF-8\)$/\1/" /etc/locale.gen
  done
  $sudo locale-gen
fi
