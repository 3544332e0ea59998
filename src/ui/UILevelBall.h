#pragma once
// One level ball of the lobby list. Its state pictures are children found by
// name ("TextLevel", "Current", "Disabled", "Cleared", "RewardBox",
// "SeasonEvent"), and the ball's object is named after its level, which the
// tap handler reads back.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

class UILevelBall : public engine::Component {
 public:
  engine::RectTransform* RectPanel = nullptr;
  engine::GameObject* StarAll = nullptr;

  // Shows the ball for level idx + 1 (doNotTween is not read).
  void OnPressButton(bool doNotTween, int idx);
  void UpdateItem(int idx) { OnPressButton(false, idx); }

  // The sprite of a seasonal marker, named after its event.
  static constexpr const char* kSeasonSpritePrefix = "lobby/season/";
};
