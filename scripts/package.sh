#!/usr/bin/env bash
# Sets up, builds a release and makes the Debian package with CPack; the package lands in the
# repository's top folder as tabulon_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTABULON_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)" --target package
cp build-package/tabulon_*_amd64.deb .
ls -1 tabulon_*_amd64.deb
