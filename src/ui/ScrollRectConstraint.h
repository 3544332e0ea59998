#pragma once
// Puts a list back at its top once, as the screen opens: a frame after it
// starts, the scroll view on its object stops gliding and its content moves
// to vertical position 0, keeping its x.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
}

class ScrollRectConstraint : public engine::Component {
 public:
  // The scroll view's content; when not set, the one the scroll view names.
  engine::WeakRef<engine::RectTransform> content;

  void Start() override;

 private:
  engine::Routine Settle();
};
