#include "ui/UIOverlayEffectManager.h"

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

namespace {

// Ribbons of confetti and sparks bursting from the middle of the screen.
void BuildRibbonFireworks(engine::GameObject& rootObject) {
  engine::GameObject* root = &rootObject;
  engine::RectTransform::Of(root)->SetSizeDelta({720, 1280});
  const char* sprites[] = {"fx/confetti", "fx/star", "fx/spark"};
  const engine::Color colours[] = {{1, 0.4f, 0.5f, 1}, {1, 0.85f, 0.3f, 1}, {0.5f, 0.8f, 1, 1}};
  for (int i = 0; i < 9; ++i) {
    engine::GameObject* bit = engine::GameObject::Create("Ribbon", root);
    engine::RectTransform* rect = engine::RectTransform::Of(bit);
    rect->SetSizeDelta({90, 90});
    rect->SetAnchoredPosition({-260.0f + 65.0f * i, (i % 3) * 140.0f - 40});
    auto* image = bit->AddComponent<engine::Image>(sprites[i % 3]);
    image->SetColor(colours[i % 3]);
    image->raycastTarget = false;
  }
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
  if (posParent.Get() == nullptr) posParent = gameObject();
  Reset();
}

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
  if (showObjCount == 0) gameObject()->SetActive(false);
}

void UIOverlayEffectManager::ShowEffectRibbonFireworks() {
  StartEffect();
  StartRoutine(RibbonFireworks());
}

engine::Routine UIOverlayEffectManager::RibbonFireworks() {
  engine::GameObject* parent = posParent.Get() != nullptr ? posParent.Get() : gameObject();
  const engine::WeakRef<engine::GameObject> effect = engine::Templates::Instantiate(ribbonFireworksTemplate, parent);
  if (effect.Get() != nullptr) effect->SetLocalPosition({0, 0, 0});
  co_await engine::WaitSeconds{kFireworksSeconds};
  if (effect.Get() != nullptr) engine::GameObject::Destroy(effect.Get());
  EndEffect();
}
