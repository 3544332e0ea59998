#pragma once
// Base of chips, obstacles and board decorations that answer to the
// idle-animation director.
#include <memory>

#include "board/pieces/AnimationController.h"
#include "engine/Component.h"

namespace engine {
class Animator;
}

class AnimationObject : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  // None: the object takes no part in idle animations.
  AnimationController::IdleAnimationType aniType = AnimationController::IdleAnimationType::None;

  // First frame: an object whose idle kind is not looped is put to rest
  // until the director plays it.
  void Start() override;
  virtual void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) {
    (void)type;
    (void)prop;
  }
};
