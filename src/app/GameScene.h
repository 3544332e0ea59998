#pragma once
// The game scene: the level scene (cameras, pools, the level controller with
// the board, the HUD), and a plain text view of the HUD and of the popups the
// level asks for (until the real screens exist). Its show step starts the
// level in MapData::main. The pools that outlive a level sit in the scene
// "GamePool", loaded once before the first game scene.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "foundation/HookState.h"
#include "ui/SceneClass.h"

class SceneGame : public SceneClass {
 public:
  // A test seam over the level's start: by default (and again after the
  // reset) it builds the board of MapData::main.
  struct Hooks {
    std::function<void()> startLevel = &SceneGame::StartMainLevel;

    std::vector<HookState> States() const { return {HOOK_STATE(startLevel)}; }
  };
  static Hooks hooks;
  static void StartMainLevel();

  // The copy of the play-pool template made at the show step.
  engine::WeakRef<engine::GameObject> ObjPoolGamePlaying;
  engine::WeakRef<engine::GameObject> ObjPoolGameCharacterEffectGretel;
  engine::WeakRef<engine::GameObject> ObjPoolGameCharacterEffectWitch;

  // Loaded outside a scene change (a replay, a tool), the root shows itself.
  void Start() override;
  engine::Routine OnSceneShow() override;
  // The board goes and every lasting pool takes its objects back.
  void OnSceneHideStart() override;
  void OnSceneHideEnd() override;

 private:
  void Show();
  bool shown_ = false;
};

class GameScene {
 public:
  static constexpr const char* kName = "Game";
  static constexpr const char* kPoolName = "GamePool";
  // Registers "GamePool" and "Game".
  static void Register();
  static void Build(engine::Scene& scene);
  static void BuildPool(engine::Scene& scene);
};
