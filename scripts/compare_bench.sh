#!/usr/bin/env bash
# Plays levels 1, 9 and 37 with the level bench of an earlier commit and of
# this tree, side by side: both built the same way (RelWithDebInfo, tests
# off, a bounded job count) from this tree's bench source, every run pinned
# to one core, the runs interleaved so that both see the same machine.
# Prints for each side the set-up it played through (the app's, or only the
# input system where the tree has no app set-up function, or the bare
# board) and, per level, the best and the median whole plays per second and
# their ratio: all plays, without the first play of each process (which
# pays once for loading), and per second of processor time (which other
# processes on the core do not stretch); then the median frame costs and
# allocations. BENCH is PlayedByBot (the default: three plays by the
# first-move bot) or FromSeeds (a hundred plays for goals).
#   scripts/compare_bench.sh REV [RUNS] [BENCH]
# Environment:
#   BENCH_CPU    the core every run is pinned to (default: the last one)
#   BENCH_JOBS   build jobs (default 4)
#   NEW_BUILD    this tree's build folder (default build/compare-new; another
#                RelWithDebInfo one, such as build/release, builds the same:
#                the tests add targets, not flags)
#   BASE_SETUP, NEW_SETUP   app, input or board for that side (default: the
#                best the tree can build)
#   CALLGRIND=1  also count each side's instructions per frame (PlayedByBot,
#                once per level under callgrind; a few minutes more)
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: scripts/compare_bench.sh REV [RUNS] [BENCH]}
runs=${2:-6}
bench=${3:-PlayedByBot}
jobs=${BENCH_JOBS:-4}
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
levels="1 9 37"
short=$(git rev-parse --short "$rev")
base=build/compare-$short
new=${NEW_BUILD:-build/compare-new}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

build() {  # source folder, build folder
  if [ ! -f "$2/CMakeCache.txt" ]; then
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF "${launcher[@]}" >/dev/null
  fi
  if ! grep -q '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' "$2/CMakeCache.txt"; then
    echo "$2 is not a RelWithDebInfo build" >&2
    exit 1
  fi
  cmake --build "$2" -j "$jobs" --target level_bench packed_tables >/dev/null
}

# The earlier tree stays checked out for the next run, which then builds
# little (`git worktree remove build/compare-REV/src` drops it).
if [ -d "$base/src" ]; then
  git -C "$base/src" checkout --quiet --force --detach "$rev"
else
  mkdir -p "$base"
  git worktree add --detach "$base/src" "$rev" >/dev/null
fi
cmp -s bench/level_bench.cpp "$base/src/bench/level_bench.cpp" || cp bench/level_bench.cpp "$base/src/bench/level_bench.cpp"
build "$base/src" "$base/build"
build . "$new"

out=$(mktemp -d)
run() {  # side, run, level
  local bin=$base/build/bench/level_bench setup=${BASE_SETUP:-}
  if [ "$1" = new ]; then bin=$new/bench/level_bench setup=${NEW_SETUP:-}; fi
  LEVEL_BENCH_SETUP=$setup taskset -c "$cpu" "$bin" --benchmark_filter="BM_Level$bench/$3/" \
    --benchmark_out="$out/$1-$2-$3.json" --benchmark_out_format=json >/dev/null 2>&1
}
for r in $(seq "$runs"); do
  for level in $levels; do
    for side in base new; do run "$side" "$r" "$level"; done
  done
done

if [ "${CALLGRIND:-}" = 1 ] && [ "$bench" = PlayedByBot ]; then
  for level in $levels; do
    for side in base new; do
      bin=$base/build/bench/level_bench setup=${BASE_SETUP:-}
      if [ "$side" = new ]; then bin=$new/bench/level_bench setup=${NEW_SETUP:-}; fi
      # The bench counts only the play's frames (not the rest probe's).
      LEVEL_BENCH_SETUP=$setup valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$out/$side-$level.callgrind" "$bin" --benchmark_filter="BM_LevelPlayedByBot/$level/" \
        --benchmark_out="$out/$side-cg-$level.json" --benchmark_out_format=json >/dev/null 2>&1
    done
  done
fi

python3 - "$out" "$short" "$bench" "$levels" "$runs" <<'EOF'
import glob, json, os, statistics, sys
out, rev, bench, levels, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].split(), sys.argv[5]
rows, setups = {}, {}
for path in glob.glob(os.path.join(out, '*-*-*.json')):
    side, run, level = os.path.basename(path)[:-5].split('-')
    if run == 'cg':
        continue
    for b in json.load(open(path))['benchmarks']:
        setups.setdefault(side, set()).add(b.get('label', '').replace('set-up: ', '') or '?')
        b.setdefault('warm_plays_per_s', b.get('plays_per_s'))
        for key, value in b.items():
            if isinstance(value, (int, float)):
                rows.setdefault((level, side, key), []).append(float(value))
print(f"BM_Level{bench}, {rev} against this tree, {runs} interleaved runs pinned to one core")
for side, name in (('base', rev), ('new', 'this tree')):
    print(f"  set-up of {name}: {', '.join(sorted(setups.get(side, {'?'})))}")
def get(level, side, key):
    return rows.get((level, side, key), [])
for key, title in (('plays_per_s', 'whole plays per second'),
                   ('warm_plays_per_s', 'whole plays per second without the first play of each process'),
                   ('plays_per_cpu_s', 'whole plays per second of processor time (what others on the core leave)')):
    print(title)
    for level in levels:
        b, n = get(level, 'base', key), get(level, 'new', key)
        if not b or not n:
            print(f"  level {level:>2}: no figures (a run failed)")
            continue
        print(f"  level {level:>2}: best {max(b):7.1f} -> {max(n):7.1f} ({max(n) / max(b):.2f}x)   "
              f"median {statistics.median(b):7.1f} -> {statistics.median(n):7.1f} "
              f"({statistics.median(n) / statistics.median(b):.2f}x)")
if bench == 'PlayedByBot':
    print('medians of the runs')
    keys = ('frame_median_us', 'frame_p99_us', 'frame_max_us', 'sub_board_frame_us', 'first_frame_us',
            'allocs_per_frame', 'rest_allocs_per_frame', 'rest_frame_median_us', 'peak_rss_mb')
    for level in levels:
        parts = []
        for key in keys:
            b, n = get(level, 'base', key), get(level, 'new', key)
            if b or n:
                fb = f"{statistics.median(b):.1f}" if b else '-'
                fn = f"{statistics.median(n):.1f}" if n else '-'
                parts.append(f"{key} {fb} -> {fn}")
        print(f"  level {level:>2}: " + ', '.join(parts))
    counted = {}
    for path in glob.glob(os.path.join(out, '*.callgrind')):
        side, level = os.path.basename(path)[:-len('.callgrind')].split('-')
        total = None
        for line in open(path):
            if line.startswith('summary:') or line.startswith('totals:'):
                total = int(line.split()[1])
        figures = json.load(open(os.path.join(out, f"{side}-cg-{level}.json")))['benchmarks']
        frames = sum(b['frames_per_play'] * b['iterations'] for b in figures)
        if total and frames:
            counted[(level, side)] = total / frames
    if counted:
        print('instructions per frame (callgrind, the play\'s frames)')
        for level in levels:
            b, n = counted.get((level, 'base')), counted.get((level, 'new'))
            if b and n:
                print(f"  level {level:>2}: {b / 1e3:8.1f}k -> {n / 1e3:8.1f}k ({n / b:.2f}x)")
EOF
rm -rf "$out"
