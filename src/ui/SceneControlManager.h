#pragma once
// The scene switcher: one root of the kind on show (the lobby, the game, the
// editor), changed behind the fade veil. A switch locks UI input, closes
// every popup, fades in, runs the old root's two hide steps, keeps or
// destroys it, loads the new kind's scene, shows the root that registered
// itself while it loaded, fades out and unlocks input.
#include <map>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"
#include "ui/SceneClass.h"
#include "ui/SceneType.h"
#include "ui/UISceneLoading.h"

class SceneControlManager : public MonoSingleton<SceneControlManager> {
 public:
  // The UI input lock is held by each switch and each reload under a name
  // of its own, this followed by a count ("SceneControlManager.Switch1"),
  // so one ending never turns input on under another.
  static constexpr const char* kInputLockHolder = "SceneControlManager.Switch";

  inline static SceneType CurrentSceneType = SceneType::None;
  inline static SceneType OldSceneType = SceneType::None;
  // True while any switch runs.
  inline static bool IsLoadingScene = false;
  // The kind the latest switch asked for (None before the first).
  inline static SceneType NewSceneType = SceneType::None;

  engine::WeakRef<SceneClass> CurrentScene;
  engine::WeakRef<SceneClass> OldScene;
  std::map<SceneType, engine::WeakRef<SceneClass>> dicAllSceneClass;
  bool isLoadGamePool = false;
  engine::WeakRef<UISceneLoading> sceneChangeLoading;

  // The engine scene a kind loads ("Lobby", "Game", ...).
  static std::string SceneName(SceneType type);

  // Starts a switch, unless the kind is the one on show.
  void LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect = SceneChangeEffect::Color,
                 engine::Color fadeColor = {0, 0, 0, 0});
  // The game scene again behind the veil (a retry).
  void ReloadGameScene();
  // Hides and removes the current root at once; the kind last left is current again.
  void RemoveCurrentScene();
  void SetFirstMapToolSet(SceneClass* mapToolSceneClass);

  // The veil, made on first use.
  UISceneLoading* SceneChangeLoading();

  void Awake() override;

  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"SceneControlManager", &ResetForTests};

 private:
  class SwitchHold;
  // `reload`: the reload's hold, which has done steps 1 to 3; nullptr for a
  // switch of its own.
  engine::Routine LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                 engine::Color fadeColor, SwitchHold* reload);
  engine::Routine processReloadGameScene();
  engine::Routine LoadKind(SceneType type);
  engine::Routine WaitVeil(UISceneLoading::FadeState state);
  int switchCount_ = 0;  // names each switch's lock
  inline static int switchesLoading_ = 0;
};
