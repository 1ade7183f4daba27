#!/usr/bin/env bash
# Fails when a C or C++ file of the repository differs from what clang-format (the tree's
# .clang-format) makes of it. `clang-format -i <file>` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
