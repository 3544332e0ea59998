#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/UiHitLists.h"

namespace engine {
namespace {

void RefreshBelow(const GameObject* go) {
  // An inactive widget looks at its state when it is enabled again.
  if (!go->ActiveInHierarchy()) return;
  const auto& comps = go->Components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Selectable* s = As<Selectable>(comps[i].get()); s != nullptr && !comps[i]->IsDestroying()) s->RefreshState();
  for (size_t i = 0; i < go->ChildCount(); ++i) RefreshBelow(go->Child(i));
}

}  // namespace

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (IsActiveAndEnabled()) TellSelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignoreParentGroups_ == ignore) return;
  ignoreParentGroups_ = ignore;
  UiChanges::Reordered();  // the raycast flags below may combine otherwise
  if (IsActiveAndEnabled()) TellSelectables();
}

// A group that changes nothing for the widgets needs not tell them.
void CanvasGroup::OnEnable() {
  UiHitLists::Join(this);
  if (!interactable_ || ignoreParentGroups_) TellSelectables();
}

void CanvasGroup::OnDisable() {
  UiHitLists::Leave(this);
  if (!interactable_ || ignoreParentGroups_) TellSelectables();
}

void CanvasGroup::TellSelectables() const {
  if (gameObject() != nullptr) RefreshBelow(gameObject());
}

CanvasGroup::Effect CanvasGroup::Combine(const Effect& parent, const GameObject* go) {
  Effect e = parent;
  // Through the component list itself: a draw or a raycast combines every object it meets.
  const auto& comps = go->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    const CanvasGroup* g = As<CanvasGroup>(comps[i].get());
    if (g == nullptr || !g->IsActiveAndEnabled()) continue;
    if (g->ignoreParentGroups_) e = Effect{};
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable_;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  return e;
}

// From the root down, as a draw combines them, without a list of the way up.
CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject* go) {
  if (go == nullptr) return Effect{};
  return Combine(EffectAt(go->Parent()), go);
}

}  // namespace engine
