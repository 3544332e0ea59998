/*
 * Gives one shared layer and order to the particle systems of the whole subtree, once, at start.
 */
#include "board/pieces/ParticleEffectIncChildren.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void ParticleEffectIncChildren::Start() {
  for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    p->SetSortingLayerName(sortingLayer);
    p->SetSortingOrder(sortingOrder);
  }
}
