#pragma once
// The app-lifetime lobby helper: notes the first installed version and can
// start the player's current level directly.
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"

class LobbyManager : public MonoSingleton<LobbyManager> {
 public:
  static constexpr const char* KEY_FIRST_INSTALLED_VERSION = "FirstInstalledVersion";

  bool isFirstLoad = true;
  bool isInit = false;
  // Set by the way back to the lobby after a loss; read by nothing here.
  inline static bool afterFailed = false;

  void Start() override;
  void OnEnable() override;
  // New level rows arrived; the lobby reload recounts its rows.
  void OnEventRecvLevelData() {}
  void OnPressStartLevel();
  // Two frames and nothing else; nothing starts it.
  engine::Routine processStageClearEffect();

  static void ResetClassState() { afterFailed = false; }
  inline static const engine::ClassStateReset classStateReset{"LobbyManager", &ResetClassState};

 private:
  engine::Routine Init();
};
