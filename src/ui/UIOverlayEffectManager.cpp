/*
 * Plays full-screen effects on an overlay canvas that is active only while an effect runs. Showing
 * an effect raises a shared count and starts a routine, which creates the effect from a template,
 * waits, destroys it and lowers the count again. Awake must have registered the template before
 * the routine asks for it.
 */
#include "ui/UIOverlayEffectManager.h"

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "ui/UIConfettiBurst.h"

namespace {

// Ribbons of confetti and sparks bursting from the middle of the screen,
// one burst after another.
void BuildRibbonFireworks(engine::GameObject& rootObject) {
  engine::GameObject* root = &rootObject;
  engine::RectTransform::Of(root)->SetSizeDelta({720, 1280});
  const engine::Vec2 places[] = {{0, 60}, {-170, 180}, {170, 200}};
  // The last argument staggers the three bursts: 0, 0.25 and 0.5.
  for (int i = 0; i < 3; ++i) UIConfettiBurst::Build(root, places[i], 300, 20, 0.25 * i);
}

}  // namespace

UIOverlayEffectManager* UIOverlayEffectManager::Build(engine::GameObject* parent) {
  return engine::GameObject::Create("UIOverlayEffectManager", parent)->AddComponent<UIOverlayEffectManager>();
}

void UIOverlayEffectManager::Awake() {
  if (!engine::Templates::IsRegistered(kRibbonFireworks))
    engine::Templates::Register(kRibbonFireworks, &BuildRibbonFireworks);
  // Its own overlay layer, also when made as a bare singleton.
  if (gameObject()->GetComponent<engine::Canvas>() == nullptr) {
    auto* canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(900);  // over the scenes and popups, under the veils
    canvas->raycastTarget = false;
    gameObject()->AddComponent<engine::CanvasScaler>();
  }
  // A parent that was set before Awake is kept.
  if (posParent.Get() == nullptr) posParent = gameObject();
  Reset();
}

// Stopped routines never reach their EndEffect, so the count has to be zeroed here as well.
void UIOverlayEffectManager::Reset() {
  StopAllRoutines();
  showObjCount = 0;
  gameObject()->SetActive(false);
}

void UIOverlayEffectManager::StartEffect() {
  showObjCount += 1;
  gameObject()->SetActive(true);
}

void UIOverlayEffectManager::EndEffect() {
  showObjCount -= 1;
  // With two effects overlapping the count goes 1, 2, 1, 0, and only the last one to end hides the
  // layer.
  if (showObjCount == 0) gameObject()->SetActive(false);
}

void UIOverlayEffectManager::ShowEffectRibbonFireworks() {
  StartEffect();
  StartRoutine(RibbonFireworks());
}

engine::Routine UIOverlayEffectManager::RibbonFireworks() {
  engine::GameObject* parent = posParent.Get() != nullptr ? posParent.Get() : gameObject();
  // Held weakly because the effect may be destroyed by something else during the wait; EndEffect
  // still runs then, which keeps the count balanced.
  const engine::WeakRef<engine::GameObject> effect = engine::Templates::Instantiate(ribbonFireworksTemplate, parent);
  if (effect.Get() != nullptr) effect->SetLocalPosition({0, 0, 0});
  co_await engine::WaitSeconds{kFireworksSeconds};
  if (effect.Get() != nullptr) engine::GameObject::Destroy(effect.Get());
  EndEffect();
}
