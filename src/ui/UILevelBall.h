#pragma once
// One level ball of the lobby list. Its state pictures are children found by
// name ("TextLevel", "Current", "Disabled", "Cleared", "RewardBox",
// "SeasonEvent"), and the ball's object is named after its level, which the
// tap handler reads back.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {
class Image;
}
class PlayerDataManager;

class UILevelBall : public engine::Component {
 public:
  engine::RectTransform* RectPanel = nullptr;
  engine::GameObject* StarAll = nullptr;
  // The three stars under `StarAll`, left to right: the earned ones full.
  std::array<engine::Image*, 3> ImageStars{};

  // Shows the ball for level idx + 1 (doNotTween is not read).
  void OnPressButton(bool doNotTween, int idx);
  void UpdateItem(int idx) { OnPressButton(false, idx); }

  // The stars a cleared level earned, 1 to 3.
  void ShowStars(const PlayerDataManager* player, int level);

  // The sprite of a seasonal marker, named after its event.
  static constexpr const char* kSeasonSpritePrefix = "lobby/season/";
  static constexpr const char* kStarSprite = "icon/star";
  static constexpr const char* kEmptyStarSprite = "icon/star/empty";
};
