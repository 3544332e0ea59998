/*
 * Builds the veil hidden and drives its fades as a small state machine. FadeIn and FadeOut set
 * only the starting values, the state and the end callback; Update then moves the alpha frame by
 * frame, returns to None and runs the callback. Both fades share one timer and one state, so
 * starting either one replaces a fade still under way.
 */
#include "ui/UIModalLoading.h"

#include <algorithm>
#include <utility>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"

UIModalLoading* UIModalLoading::Build(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::Create("UIModalLoading", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(root);
  auto* veil = root->AddComponent<UIModalLoading>();

  engine::GameObject* panel = engine::GameObject::Create("Panel", root);
  engine::RectTransform* rect = engine::RectTransform::Of(panel);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  veil->PanelObject = panel->AddComponent<engine::CanvasGroup>();
  // The dimmer takes the taps: it is a raycast target over the whole screen.
  panel->AddComponent<engine::Image>("ui/white")->SetColor({0.05f, 0.03f, 0.1f, 0.55f});

  engine::GameObject* spinner = engine::GameObject::Create("Spinner", panel);
  engine::RectTransform::Of(spinner)->SetSizeDelta({120, 120});
  auto* ring = spinner->AddComponent<engine::Image>("fx/ring");
  ring->SetColor({1, 0.85f, 0.35f, 1});
  ring->raycastTarget = false;
  root->SetActive(false);
  return veil;
}

void UIModalLoading::SetAlpha(float alpha) {
  if (engine::CanvasGroup* panel = PanelObject.Get()) panel->alpha = alpha;
}

void UIModalLoading::FadeIn(Action onEventFadeInEnd) {
  fadeDeltaTime = 0;
  SetAlpha(0);
  CurFadeState = FadeState::FadeIn;
  OnCompleteFadeIn = std::move(onEventFadeInEnd);
  // Shown only after the alpha is 0, so the veil doesn't flash at its old opacity.
  gameObject()->SetActive(true);
}

void UIModalLoading::FadeOut(Action onEventFadeOutEnd) {
  fadeDeltaTime = 0;
  // Starts from full opacity even if a fade-in had got only part of the way.
  SetAlpha(1);
  CurFadeState = FadeState::FadeOut;
  OnCompleteFadeOut = std::move(onEventFadeOutEnd);
}

void UIModalLoading::Update() {
  // Unscaled, so a paused or sped-up game still sees the veil come and go.
  const float dt = static_cast<float>(engine::Time::UnscaledDeltaTime());
  if (CurFadeState == FadeState::FadeIn) {
    // The clamp makes the last ratio exactly 1: at 0.35 of 0.4 s, a 0.1 s frame gives 0.4, not
    // 0.45, so alpha ends at 1.
    fadeDeltaTime = std::min(fadeDeltaTime + dt, FadeInTimes);
    const float alpha = fadeDeltaTime / FadeInTimes;
    SetAlpha(alpha);
    if (alpha >= 1) {
      CurFadeState = FadeState::None;
      // The state and the stored callback are cleared before the call, so the callback may start
      // another fade without it being overwritten here.
      if (OnCompleteFadeIn) std::exchange(OnCompleteFadeIn, nullptr)();
    }
  } else if (CurFadeState == FadeState::FadeOut) {
    fadeDeltaTime = std::min(fadeDeltaTime + dt, FadeOutTimes);
    const float alpha = 1 - fadeDeltaTime / FadeOutTimes;
    SetAlpha(alpha);
    if (alpha <= 0) {
      // Hidden before the callback runs, so a FadeIn called from it leaves the veil showing.
      gameObject()->SetActive(false);
      CurFadeState = FadeState::None;
      if (OnCompleteFadeOut) std::exchange(OnCompleteFadeOut, nullptr)();
    }
  }
}
