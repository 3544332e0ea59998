/*
 * Builds a full-screen panel and drives its alpha to cover and uncover a scene change. FadeIn and
 * FadeOut only set the start time, state and callback; Update does the fading and ends it. FadeOut
 * works on the panel that FadeIn chose, so a fade-in has to come first.
 */
#include "ui/UISceneLoading.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using engine::GameObject;

UISceneLoading* UISceneLoading::Create() {
  GameObject* root = GameObject::CreateIn("UISceneLoading", engine::SceneManager::Persistent());
  // Switched off before the components go on, so the veil stays idle until FadeIn activates it.
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(root);
  GameObject* panel = GameObject::Create("PanelColor", root);
  engine::RectTransform* rect = engine::RectTransform::Of(panel);
  // Anchors at opposite corners with no extra size stretch the panel over its whole parent.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* image = panel->AddComponent<engine::Image>("ui/white");
  image->SetColor({0, 0, 0, 1});
  auto* veil = root->AddComponent<UISceneLoading>();
  veil->PanelsGroupChangeEffect = {engine::WeakRef<engine::CanvasGroup>(group)};
  veil->ImageColorFade = engine::WeakRef<engine::Image>(image);
  panel->SetActive(false);
  return veil;
}

// Finishes as soon as the fade is set up, not when the screen is covered; wait on CurFadeState or
// the callback for that. An effect without a panel in the list changes nothing.
engine::Routine UISceneLoading::FadeIn(SceneType, SceneChangeEffect effect, Action onEventFadeInEnd,
                                       engine::Color fadeColor) {
  const int index = static_cast<int>(effect);
  if (index >= 0 && index < static_cast<int>(PanelsGroupChangeEffect.size())) {
    gameObject()->SetActive(true);
    currentChangeEffect = effect;
    currentPanel = PanelsGroupChangeEffect[static_cast<size_t>(index)];
    for (auto& panel : PanelsGroupChangeEffect)
      if (engine::CanvasGroup* p = panel.Get()) p->gameObject()->SetActive(false);
    if (engine::CanvasGroup* p = currentPanel.Get()) p->gameObject()->SetActive(true);
    fadeInTime = FadeInDefaultTimes;
    fadeOutTime = FadeOutDefaultTimes;
    if (engine::Image* image = ImageColorFade.Get()) image->SetColor(fadeColor);
    fadeDeltaTime = 0;
    fadeStart_ = engine::Time::UnscaledTime();
    if (engine::CanvasGroup* p = currentPanel.Get()) p->alpha = 0;
    CurFadeState = FadeState::FadeIn;
    OnCompleteFadeIn = std::move(onEventFadeInEnd);
  }
  co_return;
}

void UISceneLoading::FadeOut(Action onEventFadeOutEnd) {
  fadeDeltaTime = 0;
  fadeStart_ = engine::Time::UnscaledTime();
  engine::CanvasGroup* panel = currentPanel.Get();
  // An inactive veil never faded in (or has faded out): nothing to fade.
  if (panel == nullptr || !gameObject()->ActiveInHierarchy()) {
    CurFadeState = FadeState::None;
    return;
  }
  // A fade-in still under way is cut short here: the panel jumps to opaque first.
  panel->alpha = 1;
  CurFadeState = FadeState::FadeOut;
  OnCompleteFadeOut = std::move(onEventFadeOutEnd);
}

void UISceneLoading::Update() {
  if (CurFadeState == FadeState::None) return;
  const bool in = CurFadeState == FadeState::FadeIn;
  const double length = in ? fadeInTime : fadeOutTime;
  // Measured from the start on the tick clock, so no float steps add up.
  fadeDeltaTime = std::min(engine::Time::UnscaledTime() - fadeStart_, length);
  // Snaps the last sliver to the full length, so that progress is exactly 1 and the equality tests
  // below hold.
  if (length - fadeDeltaTime < 1e-6) fadeDeltaTime = length;
  // At 0.2 s of a 0.8 s fade-out progress is 0.25 and alpha 0.75. A zero length ends on the first
  // update.
  const float progress = length > 0 ? static_cast<float>(fadeDeltaTime / length) : 1.0f;
  engine::CanvasGroup* panel = currentPanel.Get();
  const float alpha = in ? progress : 1 - progress;
  if (panel != nullptr) panel->alpha = alpha;
  if (in && alpha == 1) {
    // Cleared before the callback, which may start the next fade; clearing it afterwards would
    // stop that fade.
    CurFadeState = FadeState::None;
    if (OnCompleteFadeIn) OnCompleteFadeIn();
  } else if (!in && alpha == 0) {
    gameObject()->SetActive(false);
    CurFadeState = FadeState::None;
    if (OnCompleteFadeOut) OnCompleteFadeOut();
  }
}
