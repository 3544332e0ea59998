#pragma once
// The settings popup. It keeps whether it was opened from the lobby or from
// a level; its own look and buttons come with the settings screen.
#include "ui/PopupCombination.h"

enum class OptionMenuType : int { Lobby = 0, Game = 1 };

class PopupSetting : public PopupCombination {
 public:
  OptionMenuType optionMenuType = OptionMenuType::Lobby;

  void SetPopup(OptionMenuType type) { optionMenuType = type; }
};
