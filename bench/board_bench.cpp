// Cost of the board's two per-frame hot paths on a full 9 by 9 board: the
// match finder's board scan, and one frame in which every chip is falling.
// Each call is timed on its own; the median and the 99th percentile per call
// are reported as counters (microseconds) next to the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/PacketGameMapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game scene as a level runs it, holding a 9 by 9 board of `code(x, y)`.
struct Scene {
  GameMain* game = nullptr;
  BoardManager* board = nullptr;

  template <class Code>
  explicit Scene(Code code) {
    engine::Engine::Reset();
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});  // missing sound clips are no news here
    engine::Random::Gameplay().Seed(20261226);
    MapData::ResetClassState();
    Slot::ResetClassState();
    const LevelScene::Pieces level = LevelScene::Build();
    game = level.game;
    board = level.board;
    game->isPlaying = true;
    PacketGameMapData row;
    row.gid = 1;
    row.mid = 1;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) row.board_data += (row.board_data.empty() ? "" : ",") + code(x, y);
    MapData::main = std::make_unique<MapData>();
    MapData::main->listBoardData.clear();
    MapData::main->listBoardData.push_back(std::make_unique<MapBoardData>(row));
    board->StartBoard();
    // The chips settle in on the first frame, as on a level's start.
    engine::Engine::Step();
  }
  ~Scene() {
    MapData::ResetClassState();
    Slot::ResetClassState();
    engine::Engine::Reset();
  }
};

void Report(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&micros](double q) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * static_cast<double>(micros.size())))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
}

// Times `body` alone on each iteration; `setup` runs untimed before it.
template <class Setup, class Body>
void TimeEachCall(benchmark::State& state, Setup setup, Body body) {
  std::vector<double> micros;
  for (auto _ : state) {
    setup();
    const auto start = Clock::now();
    body();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  Report(state, micros);
}

// Matching finds nothing: a board of random start colours, which the start
// draw keeps free of runs, so every cell runs its four short scans.
void BM_FindSolutionsNoMatch(benchmark::State& state) {
  Scene scene([](int, int) { return std::string("R"); });
  TimeEachCall(state, [] {}, [&] { benchmark::DoNotOptimize(scene.game->FindSolutions()); });
}
BENCHMARK(BM_FindSolutionsNoMatch)->UseManualTime();

// Matching everywhere: each column one colour, so all 81 cells report a
// vertical run of nine and the full list is built.
void BM_FindSolutionsEveryCell(benchmark::State& state) {
  Scene scene([](int x, int) { return "N" + std::to_string(x % 6 + 1); });
  TimeEachCall(state, [] {}, [&] {
    auto found = scene.game->FindSolutions();
    benchmark::DoNotOptimize(found);
    if (found.size() != 81) state.SkipWithError(("expected a solution on every cell, got " + std::to_string(found.size())).c_str());
  });
}
BENCHMARK(BM_FindSolutionsEveryCell)->UseManualTime();

// One frame with all 81 chips on their way to their cells: each is lifted
// five pitches above its cell between frames, so every frame steps 81 falls.
void BM_FrameEveryCellFalling(benchmark::State& state) {
  Scene scene([](int x, int y) { return "N" + std::to_string((x + 2 * y) % 6 + 1); });
  std::vector<Chip*> chips;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (Slot* cell = scene.board->GetSlot(x, y))
        if (Chip* chip = cell->GetChip()) chips.push_back(chip);
  if (chips.size() != 81) {
    state.SkipWithError("expected a chip on every cell");
    return;
  }
  // The match finder is not running: only the falls are timed.
  TimeEachCall(
      state,
      [&] {
        for (Chip* chip : chips) {
          const SlotForChip* holder = chip->ParentSlot();
          const engine::Vec3 home = holder->slot->gameObject()->Position();
          chip->gameObject()->SetPosition(home + engine::Vec3{0, 5 * BoardManager::slotoffset, 0});
        }
      },
      [] { engine::Engine::Step(); });
}
BENCHMARK(BM_FrameEveryCellFalling)->UseManualTime();

}  // namespace
