// Whole shipped levels played headless by the bot, from the real game scene
// and packed tables, one benchmark per shipped level (as many as the packed
// tables' level limit names).
//
// The set-up is the app's: the objects its first scene makes for the run
// (the input system, the UI root, the profile, the text sheets, ...), the
// level started as a recording starts it (the game scene with its HUD), and
// a bot in the persistent scene whose moves go in as pointer drags through
// the input queue. LEVEL_BENCH_SETUP chooses another: "input" (only the
// input system beside the game scene: what a tree without the app's
// set-up function can build) or "board" (no input system, the bot swaps
// directly: the earlier bench). Each result's label names the set-up used.
//
// BM_LevelPlayedByBot: the bot that takes the first legal move each turn,
// from seed 1: whole plays per second (scene build and first frame
// included; beside it the same without the process's first play, which
// pays for loading once, and per second of this thread's processor time,
// which another process on the core does not stretch), simulated frames
// per second, the cost of one frame (median, 99th percentile and worst,
// microseconds, each frame at the least it cost in the three plays, which
// repeat frame for frame, so that a slice another process took of the core
// drops out; the first frame, which builds the board, on its own; the worst frame of a move to the next sub-board on its
// own too, though it counts in the worst), heap allocations per frame and the share of frames
// that allocate at all. Before its first move the
// bot waits while the board rests (still, taking moves, no popup, no input,
// not the frame that shows the idle hint, an event of its own): those
// frames, which the play's figures leave out, give the allocations and the
// cost of a frame at rest.
//
// BM_LevelFromSeeds: one level played for goals from 100 seeds in one
// process, as a level is tuned: whole plays per second, each play from a
// fresh engine and profile.
//
// Both report the process's peak resident memory. The data folder lives in
// /dev/shm when there is one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/InputReplay.h"
#include "app/LevelBot.h"
#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "data/DataEncryption.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "ui/PopupManager.h"
// The bench also builds at earlier commits for side-by-side runs
// (scripts/compare_bench.sh); the level model moved, and the text sheets
// and the app's set-up function came later.
#if __has_include("level/MapData.h")
#include "level/MapData.h"
#else
#include "board/MapData.h"
#endif
// Later still, the level rows moved from MapData into the table store's catalogue.
#if __has_include("level/LevelCatalogue.h")
#define LEVEL_BENCH_HAS_CATALOGUE 1
#endif
#if __has_include("foundation/LocalizingStringManager.h")
#include "foundation/LocalizingStringManager.h"
#define LEVEL_BENCH_HAS_TEXT_SHEETS 1
#endif
#if __has_include("app/AppSetUp.h")
#include "app/AppSetUp.h"
#include "platform/InternetReachabilityVerifier.h"
#define LEVEL_BENCH_HAS_APP_SET_UP 1
#endif

// Under callgrind (--collect-atstart=no) only the play's frames are counted;
// LEVEL_BENCH_COUNT_FRAME=N counts only frame N of each play (frame_max_at
// names the worst one), to see what that frame does.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LEVEL_BENCH_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define LEVEL_BENCH_COUNT_TOGGLE()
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
// The rest probe: frames the board must have rested before it counts, then
// the frames measured; the idle hint (after 7 s of a still board, which may
// have begun before the bot could move) can fall among them.
constexpr int kRestSettleFrames = 25;
constexpr int kRestFrames = 100;
constexpr int kRestSpareFrames = 500;  // a board that never rests so long is left unmeasured
// A quick player's pause between seeing the board settle and moving, as the
// goals bot of LevelBot::Play has.
constexpr double kReactionSeconds = 0.3;

// Across the levels run, for the summary at the end.
struct Worst {
  double micros = 0;
  int gid = 0;
  int levels = 0;
  double restAllocations = 0;
  int restGid = 0;
};
Worst g_worst;

enum class SetUp { App, Input, Board };

const char* NameOf(SetUp s) {
  switch (s) {
    case SetUp::App: return "app";
    case SetUp::Input: return "input";
    case SetUp::Board: return "board";
  }
  return "?";
}

// LEVEL_BENCH_SETUP, else the app's where this tree has it; a set-up the
// tree cannot build falls back to the input system alone.
SetUp ChosenSetUp() {
  const char* asked = std::getenv("LEVEL_BENCH_SETUP");
  const std::string name = asked != nullptr ? asked : "app";
  if (name == "board") return SetUp::Board;
  if (name == "input") return SetUp::Input;
#ifdef LEVEL_BENCH_HAS_APP_SET_UP
  return SetUp::App;
#else
  return SetUp::Input;
#endif
}

// This thread's processor time, seconds: on a shared machine another
// process on the same core stretches the wall clock, not this.
double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

// The level rows, by level number.
const auto& LevelRows() {
#ifdef LEVEL_BENCH_HAS_CATALOGUE
  return ServerDataTable::Instance()->Catalogue().dicServerGameData;
#else
  return MapData::dicServerGameData;
#endif
}

std::unique_ptr<MapData> ReadLevel(int gid) {
#ifdef LEVEL_BENCH_HAS_CATALOGUE
  return std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), gid);
#else
  return std::make_unique<MapData>(gid);
#endif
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

// What the app has made before a level, then the level from `seed` and the
// bot that plays it.
LevelBot* StartPlay(int gid, uint64_t seed, SetUp setUp, LevelBot::Choice choice) {
  if (setUp == SetUp::App) {
#ifdef LEVEL_BENCH_HAS_APP_SET_UP
    AppSetUp::MakeLasting();
    // Offline, as a seeded level runs: the reachability check has no address
    // to ask, so no request leaves (it still reads the device's network).
    if (auto* irv = engine::SceneManager::FindObjectOfType<platform::InternetReachabilityVerifier>()) {
      platform::InternetReachabilityVerifier::Options options = irv->GetOptions();
      options.verificationUrl.clear();
      irv->SetOptions(options);
    }
#endif
  } else if (setUp == SetUp::Input && engine::EventSystem::Current() == nullptr) {
    engine::GameObject::CreateIn("EventSystem", engine::SceneManager::Persistent())
        ->AddComponent<engine::EventSystem>();
  }
  if (setUp == SetUp::Board) {
    // Without the input system, which the recording's start makes in later trees.
    engine::Random::Gameplay().Seed(seed);
    MapData::main = ReadLevel(gid);
    engine::SceneManager::Load(GameScene::kName);
  } else {
    InputReplay::StartLevel(gid, seed);
  }
  LevelBot* bot = engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent())->AddComponent<LevelBot>();
  bot->choice = choice;
  bot->SeedTieBreaks(seed);
  bot->byPointer = setUp != SetUp::Board;
  if (choice == LevelBot::Choice::Goals) bot->reactionSeconds = kReactionSeconds;
  return bot;
}

// The bot's own test before it moves.
bool BotWouldMove() {
  const AnimationAssistant* swapper = AnimationAssistant::main;
  return GameMain::main != nullptr && BoardManager::main != nullptr && swapper != nullptr && !swapper->Swaping() &&
         ControlAssistant::CanSwipe();
}

// Still, taking moves, nothing open over it.
bool BoardAtRest() {
  const GameMain* game = GameMain::main;
  const AnimationAssistant* swapper = AnimationAssistant::main;
  return game != nullptr && BoardManager::main != nullptr && swapper != nullptr && !game->isGameResult &&
         game->CanIWait() && !swapper->Swaping() && ControlAssistant::CanSwipe() &&
         !PopupManager::Instance()->IsOpenPopupNow();
}

// The idle hint was shown since the board last changed.
bool HintShown() { return GameMain::main != nullptr && GameMain::main->bestMove.has_value(); }

bool MovingToNextSubBoard() { return GameMain::main != nullptr && GameMain::main->IsMovingNextMap; }

// Reports the peak memory and leaves no engine state or data folder behind.
void Finish(benchmark::State& state, const std::filesystem::path& data) {
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  engine::Engine::Reset();
  engine::DataFolder::ResetForTests();
  std::filesystem::remove_all(data);
}

double At(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

struct Frame {
  double micros = 0;
  uint64_t allocations = 0;
  long pageFaults = 0;  // first touches of fresh memory (minor faults)
};

// This thread's minor page faults so far.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// The one frame of a play to count under callgrind, or -1 for every frame.
int CountedFrame() {
  const char* asked = std::getenv("LEVEL_BENCH_COUNT_FRAME");
  return asked != nullptr && asked[0] != '\0' ? std::atoi(asked) : -1;
}

Frame StepOne(bool counted) {
  const uint64_t before = g_allocations.load(std::memory_order_relaxed);
  const long faultsBefore = MinorFaults();
  const auto t0 = Clock::now();
  if (counted) LEVEL_BENCH_COUNT_TOGGLE();
  engine::Engine::Step();
  if (counted) LEVEL_BENCH_COUNT_TOGGLE();
  Frame f;
  f.micros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  f.allocations = g_allocations.load(std::memory_order_relaxed) - before;
  f.pageFaults = MinorFaults() - faultsBefore;
  return f;
}

void BM_LevelPlayedByBot(benchmark::State& state) {
  const int gid = static_cast<int>(state.range(0));
  const SetUp setUp = ChosenSetUp();
  const int countedFrame = CountedFrame();
  const std::filesystem::path data = FreshDataFolder("level-bench-" + std::to_string(gid));
  std::vector<double> restMicros;
  double laterFrames = 0;
  // Frame by frame, the least each frame cost in the plays so far, and
  // whether it moved to the next sub-board: the plays repeat frame for
  // frame, so a slice another process took of the core drops out.
  std::vector<double> leastMicros;
  std::vector<bool> subBoardFrames;
  // The last play's page faults per frame: by then the heap has been
  // through a play, so what still faults is fresh memory the frame takes.
  std::vector<long> lastFaults;
  double firstFrameMicros = 0;
  double simulated = 0, spent = 0, plays = 0, firstPlaySpent = 0, processor = 0;
  uint64_t allocations = 0, allocatingFrames = 0, restAllocations = 0, restAllocatingFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame(data);
    LevelBot* bot = StartPlay(gid, 1, setUp, LevelBot::Choice::First);
    bot->maxMoves = 0;  // until the rest probe has run
    state.ResumeTiming();
    int frames = 0;
    double probeSpent = 0, probeProcessor = 0;
    std::vector<double> playMicros;
    std::vector<bool> playSubBoard;
    std::vector<long> playFaults;
    const auto start = Clock::now();
    const double processorStart = ProcessorSeconds();
    while (!LevelBot::Decided() && frames < kFrameCap) {
      if (bot->maxMoves == 0 && BotWouldMove()) {
        // Where the bot would make its first move: the probe's frames count
        // neither in the play's time nor in its frames.
        state.PauseTiming();
        const auto probeStart = Clock::now();
        const double probeProcessorStart = ProcessorSeconds();
        int still = 0, measured = 0, spare = kRestSpareFrames;
        while (measured < kRestFrames && spare-- > 0) {
          const bool hintBefore = HintShown();
          const Frame f = StepOne(false);
          const bool atRest = BoardAtRest();
          if (still >= kRestSettleFrames && atRest) {
            // The frame that shows the hint is left out; the probe lasts as
            // long as it always did, so the play after it is the same.
            if (hintBefore || !HintShown()) {
              restMicros.push_back(f.micros);
              restAllocations += f.allocations;
              restAllocatingFrames += f.allocations > 0 ? 1 : 0;
            }
            ++measured;
          }
          still = atRest ? still + 1 : 0;
        }
        bot->maxMoves = -1;
        probeSpent += std::chrono::duration<double>(Clock::now() - probeStart).count();
        probeProcessor += ProcessorSeconds() - probeProcessorStart;
        state.ResumeTiming();
      }
      // The move to the next sub-board runs over many frames: from the one
      // that starts it (the old board still) to the one that ends it.
      const bool movingBefore = MovingToNextSubBoard();
      const Frame f = StepOne(countedFrame < 0 || countedFrame == frames);
      const bool subBoard = movingBefore || MovingToNextSubBoard();
      if (frames == 0) {
        firstFrameMicros = std::max(firstFrameMicros, f.micros);
      } else {
        playMicros.push_back(f.micros);
        playSubBoard.push_back(subBoard);
        playFaults.push_back(f.pageFaults);
        laterFrames += 1;
        allocations += f.allocations;
        allocatingFrames += f.allocations > 0 ? 1 : 0;
      }
      ++frames;
    }
    const double played = std::chrono::duration<double>(Clock::now() - start).count() - probeSpent;
    processor += ProcessorSeconds() - processorStart - probeProcessor;
    if (plays == 0) {
      firstPlaySpent = played;
      leastMicros = playMicros;
      subBoardFrames = playSubBoard;
    } else {
      const size_t common = std::min(leastMicros.size(), playMicros.size());
      leastMicros.resize(common);
      subBoardFrames.resize(common);
      for (size_t i = 0; i < common; ++i) leastMicros[i] = std::min(leastMicros[i], playMicros[i]);
    }
    lastFaults = std::move(playFaults);
    spent += played;
    simulated += frames;
    plays += 1;
    if (!LevelBot::Decided()) state.SkipWithError("the level was not decided");
  }
  state.SetLabel(std::string("set-up: ") + NameOf(setUp));
  if (!leastMicros.empty()) {
    // Every frame but the first, the sub-board changes included, each at the
    // least it cost in the plays.
    double subBoardWorst = 0;
    size_t subBoardWorstAt = 0;
    for (size_t i = 0; i < leastMicros.size(); ++i)
      if (subBoardFrames[i] && leastMicros[i] > subBoardWorst) {
        subBoardWorst = leastMicros[i];
        subBoardWorstAt = i;
      }
    std::vector<double> sorted = leastMicros;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.back();
    // Numbered as LEVEL_BENCH_COUNT_FRAME takes them: 0 is the first frame, which builds the board.
    const auto worstAt = std::max_element(leastMicros.begin(), leastMicros.end()) - leastMicros.begin() + 1;
    state.counters["frame_max_at"] = static_cast<double>(worstAt);
    state.counters["frame_median_us"] = At(sorted, 0.5);
    state.counters["frame_p99_us"] = At(sorted, 0.99);
    state.counters["frame_max_us"] = worst;
    const auto faultsAt = [&lastFaults](size_t i) { return i < lastFaults.size() ? lastFaults[i] : 0L; };
    state.counters["frame_max_faults"] = static_cast<double>(faultsAt(static_cast<size_t>(worstAt - 1)));
    if (subBoardWorst > 0) {
      state.counters["sub_board_frame_us"] = subBoardWorst;
      state.counters["sub_board_frame_at"] = static_cast<double>(subBoardWorstAt + 1);
      state.counters["sub_board_faults"] = static_cast<double>(faultsAt(subBoardWorstAt));
    }
    ++g_worst.levels;
    if (worst > g_worst.micros) {
      g_worst.micros = worst;
      g_worst.gid = gid;
    }
  }
  if (laterFrames > 0) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / laterFrames;
    state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocatingFrames) / laterFrames;
  }
  std::sort(restMicros.begin(), restMicros.end());
  if (!restMicros.empty()) {
    const auto n = static_cast<double>(restMicros.size());
    state.counters["rest_allocs_per_frame"] = static_cast<double>(restAllocations) / n;
    if (g_worst.restGid == 0 || static_cast<double>(restAllocations) / n > g_worst.restAllocations) {
      g_worst.restAllocations = static_cast<double>(restAllocations) / n;
      g_worst.restGid = gid;
    }
    state.counters["rest_allocating_frames_pct"] = 100.0 * static_cast<double>(restAllocatingFrames) / n;
    state.counters["rest_frame_median_us"] = At(restMicros, 0.5);
  }
  state.counters["first_frame_us"] = firstFrameMicros;
  state.counters["frames_per_play"] = plays > 0 ? simulated / plays : 0;
  if (spent > 0) {
    state.counters["frames_per_s"] = simulated / spent;
    state.counters["plays_per_s"] = plays / spent;
  }
  if (processor > 0) state.counters["plays_per_cpu_s"] = plays / processor;
  // The first play of the process also pays for first-touch page faults and
  // symbol binding; the later ones show what a long tuning run gets.
  if (plays > 1 && spent > firstPlaySpent) state.counters["warm_plays_per_s"] = (plays - 1) / (spent - firstPlaySpent);
  Finish(state, data);
}

void BM_LevelFromSeeds(benchmark::State& state) {
  const int gid = static_cast<int>(state.range(0));
  const SetUp setUp = ChosenSetUp();
  constexpr int kSeeds = 100;
  const std::filesystem::path data = FreshDataFolder("level-seeds-bench-" + std::to_string(gid));
  double spent = 0, plays = 0, won = 0, frames = 0, processor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double processorStart = ProcessorSeconds();
    for (int seed = 1; seed <= kSeeds; ++seed) {
      FreshGame(data);
      StartPlay(gid, static_cast<uint64_t>(seed), setUp, LevelBot::Choice::Goals);
      const int used = engine::Engine::StepUntil([] { return LevelBot::Decided(); }, kFrameCap);
      const GameMain* game = GameMain::main;
      if (used < 0 || game == nullptr || !game->isGameResult) state.SkipWithError("a play was not decided");
      won += game != nullptr && game->endBonusFinished ? 1 : 0;
      frames += used < 0 ? kFrameCap : used;
      plays += 1;
    }
    spent += std::chrono::duration<double>(Clock::now() - start).count();
    processor += ProcessorSeconds() - processorStart;
  }
  state.SetLabel(std::string("set-up: ") + NameOf(setUp));
  if (spent > 0) state.counters["plays_per_s"] = plays / spent;
  if (processor > 0) state.counters["plays_per_cpu_s"] = plays / processor;
  if (plays > 0) {
    state.counters["won_pct"] = 100.0 * won / plays;
    state.counters["frames_per_play"] = frames / plays;
  }
  Finish(state, data);
}

// The levels the packed tables ship: those of the catalogue up to its limit.
std::vector<int> ShippedLevels() {
  const std::filesystem::path data = FreshDataFolder("level-bench-catalogue");
  FreshGame(data);
  std::vector<int> levels;
  for (const auto& [gid, row] : LevelRows())
    if (gid >= 1 && gid <= ServerDataTable::MAX_LEVEL) levels.push_back(gid);
  engine::Engine::Reset();
  engine::DataFolder::ResetForTests();
  std::filesystem::remove_all(data);
  return levels;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<int> levels = ShippedLevels();
  for (const int gid : levels)
    benchmark::RegisterBenchmark("BM_LevelPlayedByBot", BM_LevelPlayedByBot)
        ->Arg(gid)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  for (const int gid : levels)
    benchmark::RegisterBenchmark("BM_LevelFromSeeds", BM_LevelFromSeeds)
        ->Arg(gid)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_worst.levels > 1) {
    std::printf("worst frame of the %d levels played by the bot: %.1f us (level %d)\n", g_worst.levels,
                g_worst.micros, g_worst.gid);
    if (g_worst.restGid != 0)
      std::printf("most allocations on a frame at rest: %.2f (level %d)\n", g_worst.restAllocations, g_worst.restGid);
  }
  return 0;
}
