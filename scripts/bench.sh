#!/usr/bin/env bash
# Builds the benchmarks in Release (the bench preset, build-bench/) and runs each; every one
# measures against its baseline in the same run and prints the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
# Figures hold for the CPU they were taken on: each bench names it.
# The model name alone can stand for several generations ("AMD EPYC" in a virtual machine), so
# the family and model numbers and the cores this run may use come with it.
field() { grep -m1 "^$1[[:space:]]*:" /proc/cpuinfo | cut -d: -f2- | sed "s/^ *//"; }
cpu="$(field "model name"), family $(field "cpu family") model $(field "model"), $(nproc) cores"
for bench in build-bench/bin/*_bench; do
  echo "== $(basename "$bench") on $cpu"
  "$bench"
done
