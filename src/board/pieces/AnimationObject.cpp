/*
 * Finds the animator and then puts the object to rest if its idle kind is one the director
 * triggers. The kind must be set before Start, as subclasses do in Awake.
 */
#include "board/pieces/AnimationObject.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void AnimationObject::Start() {
  animator = gameObject()->GetComponent<engine::Animator>();
  if (aniType == AnimationController::IdleAnimationType::None) return;
  // A looped kind leaves here with its animation and particles untouched.
  if (AnimationController::Instance()->IsRegistedLoopAnimation(aniType)) return;
  if (animator != nullptr && animator->HasState(AnimationController::NoAnimationName))
    animator->Play(AnimationController::NoAnimationName);
  for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->playOnAwake = false;
    ps->loop = false;
    ps->Stop(false);
  }
}
