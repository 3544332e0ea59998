// Whole shipped levels played headless by the bot, from the real game scene
// and packed tables.
//
// BM_LevelPlayedByBot: the bot that takes the first legal move each turn,
// from seed 1: whole plays per second (scene build and first frame
// included; beside it the same without the process's first play, which
// pays for loading once), simulated frames per second, the cost of one frame (median,
// 99th percentile and worst, microseconds; the first frame, which builds the
// board, on its own), heap allocations per frame and the share of frames
// that allocate at all.
//
// BM_LevelFromSeeds: one level played for goals from 100 seeds in one
// process, as a level is tuned: whole plays per second, each play from a
// fresh engine and profile.
//
// Both report the process's peak resident memory. The data folder lives in
// /dev/shm when there is one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "level/MapData.h"
#include "data/DataEncryption.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
// The bench also builds at earlier commits for side-by-side runs
// (scripts/compare_bench.sh); the text sheets came later.
#if __has_include("foundation/LocalizingStringManager.h")
#include "foundation/LocalizingStringManager.h"
#define LEVEL_BENCH_HAS_TEXT_SHEETS 1
#endif

// Every heap allocation of the process is counted, so the bench can tell
// how many a frame makes.
namespace {
std::atomic<uint64_t> g_allocations{0};
// Out of line, so the compiler never pairs an inlined free with a new.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameCap = 50 * 900;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A fresh install in a data folder of the run's own, in memory where the
// system has a memory file system: the profile's saves still flush, but a
// play then measures the game rather than the disk's flush latency, which
// swings here from a fraction of a millisecond to tens of milliseconds.
std::filesystem::path FreshDataFolder(const std::string& name) {
  std::error_code error;
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path root =
      std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
  const std::filesystem::path data = root / name;
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  return data;
}

// A new engine and game state with the shipped tables loaded, offline.
void FreshGame(const std::filesystem::path& data) {
  engine::Engine::Reset();
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  engine::DataFolder::SetPath(data.string());
  DataEncryption::ResetForTests();
  ServerDataTable::ResetClassState();
  PlayerDataManager::ResetClassState();
  MapData::ResetClassState();
  GameWiring::Install();
  GameWiring::InstallOffline();
  GameScene::Register();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
#ifdef LEVEL_BENCH_HAS_TEXT_SHEETS
  // Made by the first scene at start-up in the app, before any level.
  LocalizingStringManager::Instance();
#endif
}

// Reports the peak memory and leaves no engine state or data folder behind.
void Finish(benchmark::State& state, const std::filesystem::path& data) {
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  engine::Engine::Reset();
  engine::DataFolder::ResetForTests();
  std::filesystem::remove_all(data);
}

void BM_LevelPlayedByBot(benchmark::State& state) {
  const int gid = static_cast<int>(state.range(0));
  const std::filesystem::path data = FreshDataFolder("level-bench-" + std::to_string(gid));
  std::vector<double> frameMicros;
  double firstFrameMicros = 0;
  double simulated = 0, spent = 0, plays = 0, firstPlaySpent = 0;
  uint64_t allocations = 0, allocatingFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame(data);
    engine::Random::Gameplay().Seed(1);
    MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), gid);
    engine::SceneManager::Load(GameScene::kName);
    engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
    state.ResumeTiming();
    int frames = 0;
    const auto start = Clock::now();
    while (!LevelBot::Decided() && frames < kFrameCap) {
      const uint64_t allocationsBefore = g_allocations.load(std::memory_order_relaxed);
      const auto t0 = Clock::now();
      engine::Engine::Step();
      const double micros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      const uint64_t made = g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
      if (frames == 0) {
        firstFrameMicros = std::max(firstFrameMicros, micros);
      } else {
        frameMicros.push_back(micros);
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
      }
      ++frames;
    }
    const double played = std::chrono::duration<double>(Clock::now() - start).count();
    if (plays == 0) firstPlaySpent = played;
    spent += played;
    simulated += frames;
    plays += 1;
    if (!LevelBot::Decided()) state.SkipWithError("the level was not decided");
  }
  std::sort(frameMicros.begin(), frameMicros.end());
  if (!frameMicros.empty()) {
    const auto at = [&](double q) {
      return frameMicros[std::min(frameMicros.size() - 1, static_cast<size_t>(q * static_cast<double>(frameMicros.size())))];
    };
    state.counters["frame_median_us"] = at(0.5);
    state.counters["frame_p99_us"] = at(0.99);
    state.counters["frame_max_us"] = frameMicros.back();
    const auto later = static_cast<double>(frameMicros.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / later;
    state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocatingFrames) / later;
  }
  state.counters["first_frame_us"] = firstFrameMicros;
  state.counters["frames_per_play"] = plays > 0 ? simulated / plays : 0;
  if (spent > 0) {
    state.counters["frames_per_s"] = simulated / spent;
    state.counters["plays_per_s"] = plays / spent;
  }
  // The first play of the process also pays for first-touch page faults and
  // symbol binding; the later ones show what a long tuning run gets.
  if (plays > 1 && spent > firstPlaySpent) state.counters["warm_plays_per_s"] = (plays - 1) / (spent - firstPlaySpent);
  Finish(state, data);
}
BENCHMARK(BM_LevelPlayedByBot)->Arg(1)->Arg(9)->Arg(37)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelFromSeeds(benchmark::State& state) {
  const int gid = static_cast<int>(state.range(0));
  constexpr int kSeeds = 100;
  const std::filesystem::path data = FreshDataFolder("level-seeds-bench-" + std::to_string(gid));
  double spent = 0, plays = 0, won = 0, frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int seed = 1; seed <= kSeeds; ++seed) {
      FreshGame(data);
      const LevelBot::Outcome o = LevelBot::Play(gid, static_cast<uint64_t>(seed), kFrameCap, LevelBot::Choice::Goals);
      if (!o.won && !o.lost) state.SkipWithError("a play was not decided");
      won += o.won ? 1 : 0;
      frames += static_cast<double>(o.frames);
      plays += 1;
    }
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (spent > 0) state.counters["plays_per_s"] = plays / spent;
  if (plays > 0) {
    state.counters["won_pct"] = 100.0 * won / plays;
    state.counters["frames_per_play"] = frames / plays;
  }
  Finish(state, data);
}
BENCHMARK(BM_LevelFromSeeds)->Arg(1)->Arg(9)->Arg(37)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
