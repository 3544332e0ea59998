#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, a bounded fuzzing
# run of the level-row readers, then the tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer. FUZZ_SECONDS=0 skips the fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

run build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Every test program once more as one process, its tests shuffled, with two
# fixed seeds: state that one test leaves behind for another shows here.
shuffled() {
  local program=$1 seed=$2 log
  log=$(mktemp)
  if GAME_TEST=1 "$program" --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
    rm -f "$log"
  else
    tail -n 80 "$log"
    echo "$(basename "$program") failed shuffled in one process (--gtest_random_seed=$seed)" >&2
    rm -f "$log"
    return 1
  fi
}
export -f shuffled
echo "Shuffled single-process runs (seeds 1 and 2)"
for seed in 1 2; do
  for program in build/release/tests/*_tests; do printf '%s %s\n' "$program" "$seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'shuffled "$0" "$1"'

seconds=${FUZZ_SECONDS:-60}
if [ "$seconds" != "0" ]; then
  mkdir -p build
  echo "Fuzzing the level-row readers for ${seconds} s (log: build/fuzz.log)"
  if ! FUZZ_SECONDS=$seconds bash scripts/fuzz.sh >build/fuzz.log 2>&1; then
    tail -n 60 build/fuzz.log
    echo "The fuzzing run failed: its build or a fault it found (the input is then in build/fuzz/crashes/); see build/fuzz.log" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|Done )' build/fuzz.log || true
fi

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run build/asan -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=OFF
