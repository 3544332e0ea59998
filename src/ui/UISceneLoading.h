#pragma once
// The scene change veil: an overlay over everything, one panel with an alpha
// per change effect (index 0: a flat colour). A fade-in takes the panel from
// clear to opaque in FadeInDefaultTimes, a fade-out back in
// FadeOutDefaultTimes, linearly, on unscaled time (a paused game never holds
// a scene change); the switcher polls CurFadeState. The colour (0, 0, 0, 0)
// fades through opaque black.
#include <functional>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/SceneType.h"

class UISceneLoading : public engine::Component {
 public:
  enum class FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };
  using Action = std::function<void()>;

  // Over the scenes and the popups; only the modal veil draws over it.
  static constexpr int kSortingOrder = 1000;

  std::vector<engine::WeakRef<engine::CanvasGroup>> PanelsGroupChangeEffect;
  engine::WeakRef<engine::Image> ImageColorFade;
  float FadeInDefaultTimes = 0.6f;
  inline static const float FadeOutDefaultTimes = 0.8f;
  FadeState CurFadeState = FadeState::None;
  SceneChangeEffect currentChangeEffect = SceneChangeEffect::None;
  engine::WeakRef<engine::CanvasGroup> currentPanel;
  float fadeInTime = 0, fadeOutTime = 0;
  double fadeDeltaTime = 0;
  Action OnCompleteFadeIn, OnCompleteFadeOut;

  // The veil in the never-unloaded scene, inactive until a fade-in.
  static UISceneLoading* Create();

  engine::Routine FadeIn(SceneType newSceneType, SceneChangeEffect effect, Action onEventFadeInEnd,
                         engine::Color fadeColor);
  void FadeOut(Action onEventFadeOutEnd);

  void Update() override;

 private:
  double fadeStart_ = 0;
};
