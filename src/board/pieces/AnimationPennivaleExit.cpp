/*
 * Fires the gate's idle trigger on the animator that the base start looked up; without one,
 * nothing happens.
 */
#include "board/pieces/AnimationPennivaleExit.h"

#include "engine/Animator.h"

void AnimationPennivaleExit::PlayIdleAnimation(AnimationController::IdleAnimationType,
                                               std::shared_ptr<AnimationProperty>) {
  if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
}
