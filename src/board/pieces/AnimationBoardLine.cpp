/*
 * Starts the particle systems found under the line in one pass; neither the kind nor the entry
 * passed in changes what plays.
 */
#include "board/pieces/AnimationBoardLine.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void AnimationBoardLine::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty>) {
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->Play(false);
}
