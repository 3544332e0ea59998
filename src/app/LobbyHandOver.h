#pragma once
// Until the lobby exists, the lobby scene hands straight over to the
// player's current level: a level's way back to the lobby (a loss, a quit,
// the last level cleared) plays the level the profile now points at.
#include "engine/Component.h"
#include "engine/Scene.h"

class LobbyHandOver : public engine::Component {
 public:
  static constexpr const char* kName = "Lobby";
  static void Register();
  void Start() override;
};
