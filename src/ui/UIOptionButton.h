#pragma once
// The options button of the lobby and of a level: puts a selected booster
// down when the board is idle and opens the settings popup for its screen.
#include "engine/Component.h"
#include "ui/PopupSetting.h"

namespace engine {
class GameObject;
}

class UIOptionButton : public engine::Component {
 public:
  OptionMenuType optionMenuType = OptionMenuType::Lobby;

  void OnPressMainButton();

  // A round gear button under `parent`, its click bound to OnPressMainButton.
  static UIOptionButton* Create(engine::GameObject* parent, OptionMenuType type);
};
