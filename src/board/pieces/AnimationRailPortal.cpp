/*
 * Starts the portal's particle systems for an idle play; unless the kind is registered as looped,
 * the base start has switched their looping off.
 */
#include "board/pieces/AnimationRailPortal.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void AnimationRailPortal::PlayIdleAnimation(AnimationController::IdleAnimationType,
                                            std::shared_ptr<AnimationProperty>) {
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->Play(false);
}
