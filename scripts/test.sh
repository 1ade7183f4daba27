#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, widget and end-to-end tests of the dev build
# (g++), then the unit and widget tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer with a bounded libFuzzer run of each fuzz target (the asan build,
# clang). Both presets treat compiler warnings as errors. Ends with one line counting every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Configures, builds and tests one preset (CMakePresets.json), keeping ctest's summary for the
# closing count. A failing test does not stop the other preset from running.
run_preset() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs" | tee "$logs/$preset.log" || true
}

run_preset dev
run_preset asan

passed=0
failed=0
for preset in dev asan; do
  total="" bad=""
  read -r total bad < <(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$logs/$preset.log") || true
  if [ -z "$total" ]; then
    echo "$preset: ctest gave no summary"
    exit 1
  fi
  passed=$((passed + total - bad))
  failed=$((failed + bad))
done
echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
