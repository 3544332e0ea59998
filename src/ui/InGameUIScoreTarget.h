#pragma once
// The next score to reach and the reward item it brings; each step reached
// moves the display on to the next one.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class InGameUIScoreTarget : public engine::Component {
 public:
  engine::WeakRef<engine::Image> ImageRewardItemTarget;
  std::vector<int> itemIndex;
  int reachedTargetPointIndex = 0;
  std::vector<int32_t> scoreTargetPoint;
  engine::WeakRef<engine::Text> TextTargetScore;

  void SetData(const std::vector<int32_t>& starPoint, const std::vector<int>& bonusRewardItemIndex);
  // One step per call: a jump past two scores moves on one.
  void UpdateScore(int32_t score);
  void ChangeTarget(int index);

 private:
  bool hasData_ = false;
};
