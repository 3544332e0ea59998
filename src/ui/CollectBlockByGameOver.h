#pragma once
// One goal row of the continue popup: the goal's picture, what is still
// missing of it in red against the level's count, or a done mark.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class CollectBlockByGameOver : public engine::Component {
 public:
  // The row's template (engine::Templates).
  static constexpr const char* kTemplate = "Popup/CollectBlockByGameOver";
  static constexpr float kIconSize = 56;

  engine::WeakRef<engine::Image> ImageTarget;
  engine::WeakRef<engine::GameObject> ObjCheck;
  engine::WeakRef<engine::Text> TextTargetCount;
  engine::WeakRef<engine::Text> TextTreasureHeader;
  engine::WeakRef<engine::Text> TextTreasureFooter;

  void SetData(int collectType, int remainCount, int targetCount, const std::string& sprite);
  void UpdateTargetCount(int remainCount, int targetCount);
  void SetDataForTreasure(int remainCount, int targetCount);

  static void RegisterTemplate();
};
