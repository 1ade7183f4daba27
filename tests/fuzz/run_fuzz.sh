#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time and fails on any crash or finding.
# Usage: run_fuzz.sh <fuzzer> <base> <seconds> <artefact folder>, where <base>.dict and
# <base>_seeds.sh (which writes seed files into the folder it is given) are used when present,
# and <base>.max_len, when present, holds the longest input to try (256 bytes otherwise).
# FUZZ_SECONDS in the environment overrides <seconds>.
set -euo pipefail
fuzzer=$1
base=$2
seconds=${FUZZ_SECONDS:-$3}
artifacts=$4
mkdir -p "$artifacts"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT

[ -f "${base}_seeds.sh" ] && bash "${base}_seeds.sh" "$corpus"
options=()
[ -f "$base.dict" ] && options+=("-dict=$base.dict")
max_len=256
[ -f "$base.max_len" ] && max_len=$(cat "$base.max_len")
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "${options[@]}" "$corpus"
