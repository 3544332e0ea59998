// Entry point of the game: the start-up scene, which hands over to the
// player's level, in a window when there is a display, else headless for a
// number of frames, optionally writing the last frame to a PNG. --demo shows
// the demonstration board of every piece instead.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/DemoScene.h"
#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "app/LobbyHandOver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"

namespace {

void Usage() {
  std::puts("usage: game [--headless] [--frames N] [--png PATH] [--moves N] [--demo]\n"
            "  --headless   run without a window (also when there is no display)\n"
            "  --frames N   stop after N frames (headless default 50)\n"
            "  --png PATH   headless: write the last frame to PATH as a PNG\n"
            "  --moves N    a bot plays the first legal move, N times\n"
            "  --demo       show the demonstration board of every piece");
}

int RunHeadless(int frames, const std::string& png) {
  engine::HeadlessBackend backend;
  backend.StepFrames(frames);
  if (!png.empty()) {
    if (!backend.RenderToPng(png, engine::Screen::kDesignWidth, engine::Screen::kDesignHeight)) {
      std::fprintf(stderr, "could not write %s\n", png.c_str());
      return 1;
    }
    std::printf("%s\n", png.c_str());
    return 0;
  }
  std::printf("Ran %lld headless frames (%.2f s).\n", static_cast<long long>(engine::Time::FrameCount()),
              engine::Time::UnscaledTime());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = -1;
  bool headless = false;
  bool demo = false;
  int moves = 0;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--moves" && i + 1 < argc) {
      moves = std::atoi(argv[++i]);
    } else if (arg == "--demo") {
      demo = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  engine::Time::SetTargetFrameRate(60);
  DemoScene::Register();
  GameWiring::Install();
  FirstLoadScene::Register();
  GameScene::Register();
  LobbyHandOver::Register();
  engine::SceneManager::Load(demo ? DemoScene::kName : FirstLoadScene::kName);
  if (moves > 0) {
    engine::GameObject* bot = engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent());
    bot->AddComponent<LevelBot>()->maxMoves = moves;
  }

  if (!png.empty()) headless = true;
  engine::WindowBackend window;
  if (headless || !engine::WindowBackend::DisplayAvailable() || !window.Open("Swap & Match")) {
    engine::Time::SetTargetFrameRate(50);
    return RunHeadless(frames >= 0 ? frames : 50, png);
  }
  // The game steps at its fixed rate, whatever the display's, so a play is
  // the same as headless: each due tick is one fixed frame (input, play,
  // drawing). A window held up (dragged, debugged) does not race to catch up.
  using Clock = std::chrono::steady_clock;
  const auto tick =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::Time::FixedStep()));
  auto due = Clock::now();
  for (int n = 0; frames < 0 || n < frames; ++n) {
    const auto now = Clock::now();
    if (now < due)
      std::this_thread::sleep_until(due);
    else if (now - due > 5 * tick)
      due = now;
    due += tick;
    engine::Engine::Step();
    if (window.CloseRequested() || engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
        engine::Engine::QuitRequested())
      break;
  }
  window.Close();
  return 0;
}
