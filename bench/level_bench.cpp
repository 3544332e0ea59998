// A whole shipped level played headless by the bot that takes the first
// legal move each turn, from the real game scene and packed tables: the
// simulated frames per second of one core, and the cost of one frame
// (median, 99th percentile and worst, microseconds; the first frame, which
// builds the board, on its own).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "board/MapData.h"
#include "data/DataEncryption.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "net/NetworkManager.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_LevelPlayedByBot(benchmark::State& state) {
  const int gid = static_cast<int>(state.range(0));
  // A fresh install: an empty data folder of the run's own.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("level-bench-" + std::to_string(gid));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::vector<double> frameMicros;
  double firstFrameMicros = 0;  // the scene builds the board in its first frame
  double simulated = 0, spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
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
    engine::Random::Gameplay().Seed(1);
    MapData::main = std::make_unique<MapData>(gid);
    engine::SceneManager::Load(GameScene::kName);
    engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
    state.ResumeTiming();
    int frames = 0;
    const auto start = Clock::now();
    while (!LevelBot::Decided() && frames < 50 * 900) {
      const auto t0 = Clock::now();
      engine::Engine::Step();
      const double micros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (frames == 0)
        firstFrameMicros = std::max(firstFrameMicros, micros);
      else
        frameMicros.push_back(micros);
      ++frames;
    }
    spent += std::chrono::duration<double>(Clock::now() - start).count();
    simulated += frames;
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
  }
  state.counters["first_frame_us"] = firstFrameMicros;
  if (spent > 0) state.counters["frames_per_s"] = simulated / spent;
  engine::Engine::Reset();
  engine::DataFolder::ResetForTests();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelPlayedByBot)->Arg(1)->Arg(9)->Arg(37)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
