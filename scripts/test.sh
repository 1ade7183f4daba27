#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, widget and end-to-end tests in a normal build, the
# unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# bounded fuzzing run of the number text. Ends with one line counting every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs ctest in a build folder, keeping its summary for the closing count.
run_ctest() {
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@") | tee "$logs/$(basename "$dir").log"
}

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
run_ctest build-test

san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULON_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$san" -DCMAKE_C_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" \
  -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  run_ctest build-asan -LE e2e

fuzz_runs=0
if [ -f scripts/fuzz.sh ]; then
  if ! bash scripts/fuzz.sh >"$logs/fuzz.log" 2>&1; then
    tail -n 60 "$logs/fuzz.log"
    echo "fuzzing found a fault"
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$logs/fuzz.log" || true
  fuzz_runs=1
fi

passed=0
failed=0
for log in "$logs"/build-*.log; do
  read -r total bad < <(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$log")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
done
echo "tests: $((passed + fuzz_runs)) passed, $failed failed"
