#!/usr/bin/env bash
# Builds the level-row fuzz target with clang (libFuzzer, ASan, UBSan) in
# build/fuzz and runs it for a bounded time on a corpus seeded from the test
# fixture rows. FUZZ_SECONDS sets the time (60 by default). Exits non-zero
# when the fuzzer finds a fault; the input that caused it is left in
# build/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAME_FUZZ=ON -DGAME_SANITIZE=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF >/dev/null
cmake --build "$build" --target level_rows_fuzz -j "$(nproc)"

corpus=$build/corpus
mkdir -p "$corpus" "$build/crashes"
cp tests/board/fixtures/*.json "$corpus/"

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/fuzz/level_rows_fuzz" -max_total_time="$seconds" -dict=fuzz/level_rows.dict \
  -artifact_prefix="$build/crashes/" -print_final_stats=1 "$corpus"
