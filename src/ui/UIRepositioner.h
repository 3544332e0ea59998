#pragma once
// Moves parts of a view by set offsets in the builds of the titles it names.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/ZORBLE_TYPE.h"

namespace engine {
class RectTransform;
}

class UIRepositioner : public engine::Component {
 public:
  std::vector<ZORBLE_TYPE> zorbleType;
  std::vector<engine::WeakRef<engine::RectTransform>> hideTargetObj;
  std::vector<engine::Vec2> diff;  // one per rect of hideTargetObj

  void Start() override;
};
