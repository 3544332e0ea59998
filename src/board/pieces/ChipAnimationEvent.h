#pragma once
// Lets animation clips switch the object's animation by name.
#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
}

class ChipAnimationEvent : public engine::Component {
 public:
  // The object's clip player, looked up on first use.
  engine::Animator* aniComponent = nullptr;

  void PlayAnimation(const std::string& name);

 private:
  bool lookedUp_ = false;
};
