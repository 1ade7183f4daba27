#!/usr/bin/env bash
# Builds the number text fuzz target with libFuzzer and the address and undefined-behaviour
# sanitizers, runs it for a bounded time, and fails on any crash or finding.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-45}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -g -O1 \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/engine" -I"$root/workspace" \
    "$root/tests/fuzz/number_text_fuzz.cpp" "$root"/workspace/number_text*.cpp \
    -o "$work/number_text_fuzz"

# A few seeds: header bytes (mode, precision, digits) followed by a text or raw value bytes.
mkdir "$work/corpus"
seed=0
for text in "1.5" "-0" "1e4932" "1e-4999" " 12 " "0.000000001234" "9.9999999999999995" \
            "123456789012345678901234567890e-25"; do
    printf '\x00\x0f\x12%s' "$text" > "$work/corpus/seed$((seed++))"
done
printf '\x01\x05\x02%s' "-2,5e1" > "$work/corpus/seed$((seed++))"
printf '\x06\x0f\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\x7f' > "$work/corpus/seed$((seed++))"
printf '\x0e\x12\xfc\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' > "$work/corpus/seed$((seed++))"

cd "$work"
"$work/number_text_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=256 -print_final_stats=1 -dict="$root/tests/fuzz/number_text.dict" \
    "$work/corpus"
