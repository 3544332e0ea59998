// Entry point of the game. Scenes arrive with the game's screens; until then
// the engine's headless loop runs a few frames and says so.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

int main(int argc, char** argv) {
  int frames = 50;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--help") {
      std::puts("usage: game [--frames N]");
      return 0;
    }
  }
  engine::Time::SetTargetFrameRate(50);
  engine::Engine::StepFrames(frames);
  if (engine::SceneManager::LoadedScenes().empty()) {
    std::printf("No scenes exist yet: the engine ran %lld headless frames (%.2f s).\n",
                static_cast<long long>(engine::Time::FrameCount()), engine::Time::UnscaledTime());
  }
  return 0;
}
