#!/usr/bin/env bash
# Sets up, builds and starts Tabulon.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec build/bin/tabulon
