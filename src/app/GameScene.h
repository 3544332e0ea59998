#pragma once
// The game scene: the level scene (cameras, pools, the level controller with
// the board, the HUD), and a plain text view of the HUD and of the popups the
// level asks for (until the real screens exist). Its show step starts the
// level in MapData::main.
#include <functional>

#include "engine/Component.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"

class SceneGame : public engine::Component {
 public:
  // Starts the level; the default builds the board of MapData::main.
  inline static std::function<void()> startLevel;
  inline static const engine::ClassStateReset classStateReset{"SceneGame", [] { startLevel = nullptr; }};
  void Start() override;
};

class GameScene {
 public:
  static constexpr const char* kName = "Game";
  static void Register();
  static void Build(engine::Scene& scene);
};
