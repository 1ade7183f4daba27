#!/usr/bin/env bash
# Sets up, builds a release (the package preset, build-package/) and makes the Debian package
# with CPack; the package lands in the repository's top folder as tabulon_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset package >/dev/null
cmake --build --preset package -j"$(nproc)"
cp build-package/tabulon_*_amd64.deb .
ls -1 tabulon_*_amd64.deb
