#!/usr/bin/env bash
# Sets up, builds and starts Tabulon.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTABULON_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tabulon novetto
exec build/bin/tabulon
