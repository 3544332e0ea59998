/*
 * Works out the alpha and input flags that groups impose on an object, folding Combine from the
 * hierarchy's root down to it.
 */
#include "engine/CanvasGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/UiHitLists.h"

namespace engine {

void CanvasGroup::OnEnable() { UiHitLists::Join(this); }
void CanvasGroup::OnDisable() { UiHitLists::Leave(this); }

CanvasGroup::Effect CanvasGroup::Combine(const Effect& parent, const GameObject* go) {
  Effect e = parent;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->IsActiveAndEnabled()) continue;
    // Also drops what earlier groups on this same object gave, so component order matters here.
    if (g->ignoreParentGroups) e = Effect{};
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  return e;
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject* go) {
  std::vector<const GameObject*> chain;
  for (const GameObject* at = go; at != nullptr; at = at->Parent()) chain.push_back(at);
  Effect e;
  // Root first, so that an ignoring group discards what lies above it and not what lies below.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Combine(e, *it);
  return e;
}

}  // namespace engine
