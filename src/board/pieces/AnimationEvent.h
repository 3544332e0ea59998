#pragma once
// Lets an animation call back into the object's code by name.
#include <functional>

#include "engine/Component.h"

class AnimationEvent : public engine::Component {
 public:
  std::function<void()> onAnimateEvent;

  void OnAnimate() {
    if (onAnimateEvent) onAnimateEvent();
  }
};
