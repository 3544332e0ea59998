#include "board/pieces/AnimationGingermanUnderTile.h"

#include "engine/Animator.h"

void AnimationGingermanUnderTile::PlayIdleAnimation(AnimationController::IdleAnimationType,
                                                    std::shared_ptr<AnimationProperty> prop) {
  if (prop == nullptr) return;
  if (prop->numOfAniObj == -1) {
    if (animator != nullptr) SetTriggerIdleAnimation();
    return;
  }
  StartRoutine(IdleRoutine(std::move(prop)));
}

void AnimationGingermanUnderTile::SetTriggerIdleAnimation() {
  // A figure lying turned has no idle wave.
  if (animator == nullptr || animator->CurrentState() == "Rotation_90") return;
  animator->SetTrigger(AnimationController::IdleAnimationName);
}

engine::Routine AnimationGingermanUnderTile::IdleRoutine(std::shared_ptr<AnimationProperty> prop) {
  if (animator == nullptr) co_return;
  // The entry's count is shared by its figures, so each start waits a step
  // longer than the one before.
  for (int i = 0; i < prop->numOfAni; ++i) {
    prop->aniCount += 1;
    co_await engine::WaitSeconds{AnimationController::AnimationTerm * prop->aniCount};
    SetTriggerIdleAnimation();
  }
}
