#!/usr/bin/env bash
# Plays levels 1, 9 and 37 with the level bench of an earlier commit and of
# this tree, side by side: both built the same way (RelWithDebInfo), the
# earlier one with this tree's bench source, runs interleaved so that both
# see the same machine. Prints the best and the median whole plays per
# second of each, and their ratio, with and without the first play of each
# process (which pays once for loading). BENCH is PlayedByBot (the default: three
# plays by the first-move bot) or FromSeeds (a hundred plays for goals).
#   scripts/compare_bench.sh REV [RUNS] [BENCH]
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: scripts/compare_bench.sh REV [RUNS] [BENCH]}
runs=${2:-6}
bench=${3:-PlayedByBot}
jobs=$(nproc)
base=build/compare-base

if [ -d "$base" ]; then git worktree remove --force "$base"; fi
git worktree add --detach "$base" "$rev" >/dev/null
cp bench/level_bench.cpp "$base/bench/level_bench.cpp"
cmake -S "$base" -B "$base/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF >/dev/null
cmake --build "$base/build" -j "$jobs" --target level_bench packed_tables >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs" --target level_bench >/dev/null

results=$(mktemp)
for run in $(seq "$runs"); do
  for level in 1 9 37; do
    for side in base new; do
      bin=$base/build/bench/level_bench
      [ "$side" = new ] && bin=build/release/bench/level_bench
      line=$("$bin" --benchmark_filter="$bench/$level/" 2>&1 | grep "$bench/$level/")
      plays=$(echo "$line" | grep -o ' plays_per_s=[0-9.k]*' | cut -d= -f2)
      warm=$(echo "$line" | grep -o 'warm_plays_per_s=[0-9.k]*' | cut -d= -f2)
      echo "$level $side $plays ${warm:-$plays}" >>"$results"
    done
  done
done
python3 - "$results" "$rev" "$bench" <<'EOF'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    level, side, plays, warm = line.split()
    for kind, value in (('all', plays), ('warm', warm)):
        rows.setdefault((level, side, kind), []).append(float(value.replace('k', 'e3')))
print(f"whole plays per second ({sys.argv[3]}), {sys.argv[2]} against this tree")
for kind, title in (('all', 'every play'), ('warm', 'without the first play of each process')):
    print(title)
    for level in ['1', '9', '37']:
        b, n = rows[(level, 'base', kind)], rows[(level, 'new', kind)]
        print(f"  level {level:>2}: best {max(b):6.1f} -> {max(n):6.1f} ({max(n) / max(b):.2f}x)   "
              f"median {statistics.median(b):6.1f} -> {statistics.median(n):6.1f} "
              f"({statistics.median(n) / statistics.median(b):.2f}x)")
EOF
rm -f "$results"
git worktree remove --force "$base"
