#pragma once
// Until the lobby exists, the lobby scene's root hands straight over to the
// player's current level: a level's way back to the lobby (a loss, a quit,
// the last level cleared) plays the level the profile now points at. It asks
// for the game only once the change that showed it has ended.
#include "engine/Scene.h"
#include "ui/SceneClass.h"

class LobbyHandOver : public SceneClass {
 public:
  static constexpr const char* kName = "Lobby";
  static void Register();
  engine::Routine OnSceneShow() override;
  void Update() override;

 private:
  bool handedOver_ = false;
};
