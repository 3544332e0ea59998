#pragma once
// The modal loading veil: a full-screen panel over everything that fades in
// and out on unscaled time and takes every tap while its object is active,
// so nothing under it reacts. Its object is active from FadeIn to the end
// of FadeOut.
#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UIModalLoading : public engine::Component {
 public:
  enum class FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };
  using Action = std::function<void()>;

  // Over the scene veil (1000) and every popup.
  static constexpr int kSortingOrder = 1100;

  float FadeInTimes = 0.4f;
  float FadeOutTimes = 0.4f;
  FadeState CurFadeState = FadeState::None;
  float fadeDeltaTime = 0;
  Action OnCompleteFadeIn;
  Action OnCompleteFadeOut;
  engine::WeakRef<engine::CanvasGroup> PanelObject;

  // The veil on its own overlay canvas under `parent`, hidden.
  static UIModalLoading* Build(engine::GameObject* parent);

  void FadeIn(Action onEventFadeInEnd);
  void FadeOut(Action onEventFadeOutEnd);
  void Update() override;

 private:
  void SetAlpha(float alpha);
};
