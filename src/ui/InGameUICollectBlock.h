#pragma once
// One goal of the HUD's goal row: its icon, the count still to go and a tick
// once the goal is done.
#include <cstdint>
#include <string>

#include "level/CollectBlockType.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class InGameUICollectBlock : public engine::Component {
 public:
  CollectBlockType collectType = CollectBlockType::Null;
  engine::WeakRef<engine::Image> ImageTarget;
  engine::WeakRef<engine::GameObject> ObjCheck;
  int32_t targetCount = 0;
  engine::WeakRef<engine::Text> TextTargetCount;

  virtual void SetData(CollectBlockType _collectType, int32_t _targetCount, const std::string& _targetSprite);
  // param1: the grade of a treasure counter; unused here.
  virtual void UpdateTargetCount(int32_t _targetCount, int param1);
  virtual void Reset();

 private:
  // The count as the text shows it: the figures still on the board for the
  // rescue goal in normal play.
  int32_t ShownCount(int32_t count) const;
};
