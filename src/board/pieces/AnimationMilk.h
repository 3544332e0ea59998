#pragma once
// The milk of a board: its splashes stay still until the director plays it.
#include "board/pieces/AnimationObject.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class AnimationMilk : public AnimationObject {
 public:
  // The milk's picture, whose particle systems are stopped on the first frame.
  engine::WeakRef<engine::GameObject> milk;

  void Awake() override { aniType = AnimationController::IdleAnimationType::MIlk; }
  void Start() override;
  // Plays every particle system under it.
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
