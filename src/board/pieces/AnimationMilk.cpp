/*
 * Stills the milk's particle systems at the start and plays those under its own object on an idle
 * play.
 */
#include "board/pieces/AnimationMilk.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void AnimationMilk::Start() {
  AnimationObject::Start();
  // The base start reaches only systems under this object, so the separately referenced picture
  // gets its own pass.
  engine::GameObject* picture = milk.Get();
  if (picture == nullptr) return;
  for (engine::ParticleSystem* ps : picture->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->playOnAwake = false;
    ps->loop = false;
    ps->Stop(false);
  }
}

void AnimationMilk::PlayIdleAnimation(AnimationController::IdleAnimationType, std::shared_ptr<AnimationProperty>) {
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->Play(false);
}
