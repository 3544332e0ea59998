#include "app/InputReplay.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameDigest.h"
#include "app/GameScene.h"
#include "level/MapData.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

bool InputReplay::Save(const std::string& path) const {
  std::ofstream out(path);
  out << "level " << gid << "\nseed " << seed << "\nframes " << frames << '\n';
  for (const std::string& e : events) out << e << '\n';
  return static_cast<bool>(out.flush());
}

bool InputReplay::Load(const std::string& path, InputReplay& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  InputReplay r;
  bool level = false, seed = false, frames = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "level")
      level = static_cast<bool>(words >> r.gid);
    else if (first == "seed")
      seed = static_cast<bool>(words >> r.seed);
    else if (first == "frames")
      frames = static_cast<bool>(words >> r.frames);
    else
      r.events.push_back(line);
  }
  if (!level || !seed || !frames || r.frames < 0) {
    error = path + " lacks its level, seed or frames line";
    return false;
  }
  out = std::move(r);
  return true;
}

void InputReplay::StartLevel(int32_t gid, uint64_t seed) {
  engine::Random::Gameplay().Seed(seed);
  // Taps on the HUD's buttons (a booster) are heard as in the app.
  if (engine::EventSystem::Current() == nullptr)
    engine::GameObject::CreateIn("EventSystem", engine::SceneManager::Persistent())
        ->AddComponent<engine::EventSystem>();
  MapData::main = std::make_unique<MapData>(gid);
  engine::SceneManager::Load(GameScene::kName);
}

bool InputReplay::Play(uint64_t& digest, std::string& error) const {
  std::string bad;
  if (!engine::Input::Replay(events, &bad)) {
    error = "an input line does not read: " + bad;
    return false;
  }
  StartLevel(gid, seed);
  while (engine::Time::FrameCount() < frames) engine::Engine::Step();
  digest = GameDigest::State();
  return true;
}
