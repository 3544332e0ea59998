// A board crowded with specials set off at once: two colour bombs mixed on a
// 9 by 9 board whose other cells are a third area, row and column bombs, then
// the refills and cascades until the board settles. The figure that matters
// is the worst single frame, since one slow frame is a visible stutter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/PacketGameMapData.h"
#include "board/Slot.h"
#include "board/pieces/BombMixEffect.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace {

// Cell codes bottom row first; the top row drops new chips. The pair at
// (3, 4) and (4, 4): two colour bombs, or a colour bomb and a row bomb.
std::string CrowdedBoard(bool twoColourBombs) {
  std::string out;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const int colour = 1 + (x + 2 * y) % 6;
      std::string code = "N" + std::to_string(colour);
      if (x == 3 && y == 4)
        code = "N0W";
      else if (x == 4 && y == 4)
        code = twoColourBombs ? "N0W" : code + "H";
      else if ((x + y) % 3 == 0)
        code += std::string(1, "BHV"[(x + 2 * y) % 3]);
      if (y == 8) code += ":G";
      out += (out.empty() ? "" : ",") + code;
    }
  return out;
}

struct Scene {
  GameMain* game = nullptr;
  BoardManager* board = nullptr;
};

Scene BuildScene(bool twoColourBombs) {
  engine::Engine::Reset();
  MapData::ResetClassState();
  Slot::ResetClassState();
  const LevelScene::Pieces level = LevelScene::Build();
  Scene scene{level.game, level.board};
  scene.game->isPlaying = true;
  PacketGameMapData row;
  row.gid = 1;
  row.mid = 1;
  row.board_data = CrowdedBoard(twoColourBombs);
  MapData::main = std::make_unique<MapData>();
  MapData::main->listBoardData.clear();
  MapData::main->listBoardData.push_back(std::make_unique<MapBoardData>(row));
  scene.board->StartBoard();
  engine::Engine::StepFrames(30);  // the specials' reveals end
  return scene;
}

void BM_SpecialsSetOffAtOnce(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  double worst = 0, total = 0;
  int64_t frames = 0, crushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = BuildScene(state.range(0) == 0);
    scene.board->onSlotCrush = [&crushes](int, int, int, Side) { crushes += 1; };
    state.ResumeTiming();
    engine::Scheduler::Shared().Start(scene.game->FindingSolutionsRoutine());
    Slot* a = scene.board->GetSlot(3, 4);
    Slot* b = scene.board->GetSlot(4, 4);
    if (a == nullptr || b == nullptr ||
        BombMixEffect::MixChips(a->GetChip(), b->GetChip(), Side::Right) == nullptr) {
      state.SkipWithError("the two colour bombs did not mix");
      break;
    }
    int idle = 0;
    for (int f = 0; f < 3000 && idle <= 10; ++f) {
      const auto start = std::chrono::steady_clock::now();
      engine::Engine::Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worst = std::max(worst, ms);
      total += ms;
      frames += 1;
      idle = scene.game->CanIWait() ? idle + 1 : 0;
    }
    state.PauseTiming();
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["mean_frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0;
  const auto runs = static_cast<double>(state.iterations());
  state.counters["frames_per_run"] = static_cast<double>(frames) / runs;
  state.counters["crushes_per_run"] = static_cast<double>(crushes) / runs;
}
// 0: two colour bombs; 1: a colour bomb with a row bomb.
BENCHMARK(BM_SpecialsSetOffAtOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
