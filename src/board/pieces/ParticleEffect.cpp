/*
 * Hands the template's drawing layer to the object's particle system, then starts a timed routine
 * that removes the object.
 */
#include "board/pieces/ParticleEffect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"

void ParticleEffect::Start() {
  ps = gameObject()->GetComponent<engine::ParticleSystem>();
  if (ps == nullptr) {
    engine::Log::Warning("particle effect on \"" + gameObject()->Name() + "\" has no particle system");
    return;
  }
  ps->SetSortingLayerName(sortingLayer);
  ps->SetSortingOrder(sortingOrder);
  if (killAfterLifetime) StartRoutine(Kill());
}

engine::Routine ParticleEffect::Kill() {
  // Read now: the system may change or go before the wait ends.
  const double lifetime = ps->duration + ps->startLifetime;
  // With a duration of 2 and a start lifetime of 1.5 the object goes after 3.5 seconds.
  co_await engine::WaitSeconds{lifetime};
  engine::GameObject::Destroy(gameObject());
}
