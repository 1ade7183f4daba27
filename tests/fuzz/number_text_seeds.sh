#!/usr/bin/env bash
# Seeds for the number text target, written into the folder given: header bytes (mode,
# precision, digits) followed by a text or raw value bytes.
set -euo pipefail
corpus=$1
seed=0
for text in "1.5" "-0" "1e4932" "1e-4999" " 12 " "0.000000001234" "9.9999999999999995" \
            "123456789012345678901234567890e-25"; do
    printf '\x00\x0f\x12%s' "$text" > "$corpus/seed$((seed++))"
done
printf '\x01\x05\x02%s' "-2,5e1" > "$corpus/seed$((seed++))"
printf '\x06\x0f\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\x7f' > "$corpus/seed$((seed++))"
printf '\x0e\x12\xfc\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' > "$corpus/seed$((seed++))"
# Past the longest mantissa Extended can count, and exponents near the grammar's cap.
printf '\x00\x0f\x120.%s' "$(printf '9%.0s' $(seq 6000))" > "$corpus/seed$((seed++))"
printf '\x00\x0f\x12%s' "1$(printf '0%.0s' $(seq 5000))e-4999" > "$corpus/seed$((seed++))"
