#pragma once
// The scene flow: which kind of scene is shown, and the changes between
// them. A kind whose engine scene is registered under its name ("Game",
// "Lobby", ...) is loaded in place of the current one; every change is also
// kept in `changes` for the game's own checks.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "foundation/MonoSingleton.h"
#include "ui/SceneType.h"
#include "engine/ResetRegistry.h"

class SceneControlManager : public MonoSingleton<SceneControlManager> {
 public:
  inline static SceneType CurrentSceneType = SceneType::None;
  inline static SceneType OldSceneType = SceneType::None;
  inline static bool IsLoadingScene = false;
  inline static std::vector<SceneType> changes;

  static std::string SceneName(SceneType type);

  void LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect = SceneChangeEffect::Color,
                 engine::Color fadeColor = {0, 0, 0, 1});
  // Loads the game scene again (a retry).
  void ReloadGameScene();
  // The next LoadScene of the current kind builds it afresh.
  void RemoveCurrentScene();

  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"SceneControlManager", &ResetForTests};

 private:
  void Change(SceneType newSceneType);
};
