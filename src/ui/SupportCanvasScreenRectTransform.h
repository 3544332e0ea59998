#pragma once
// The place, size and scale a rect takes on a tall canvas; set in the view,
// applied by no step of its own.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class SupportCanvasScreenRectTransform : public engine::Component {
 public:
  engine::RectTransform* rectTransformComponent = nullptr;
  engine::Vec2 anchoredPosition{};
  engine::Vec2 sizeDelta{};
  engine::Vec3 localScale{1, 1, 1};

  // Its own rect, looked up on first use.
  engine::RectTransform* Rect();
};
