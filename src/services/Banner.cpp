/*
 * Runs one banner from sliding in to destroying itself. Start puts the view at its hidden place
 * and starts Run, which does the timing, while Update separately fits the background to the
 * screen's shape. With the default times the whole takes 0.4 + 2 + 0.45 = 2.85 seconds.
 */
#include "services/Banner.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"
#include "services/BannerManager.h"

void Banner::CloseBanner() {
  if (BannerManager* manager = BannerManager::Existing()) manager->Close();
}

void Banner::Start() {
  // Overwrites a value set before Start.
  fromY = 55;
  engine::RectTransform::Of(gameObject())->SetAnchoredPosition({0, 0});
  if (engine::GameObject* view = ObjectMainView.Get()) view->SetLocalPosition({0, fromY, 0});
  StartRoutine(Run());
}

void Banner::Update() {
  engine::RectTransform* bg = BGRectTransform.Get();
  if (bg == nullptr) return;
  const int landscape = engine::Screen::LayoutWidth() > engine::Screen::LayoutHeight() ? 1 : 0;
  // insetFor_ starts at -1, so the first pass with a background sets the offsets; a square screen
  // counts as portrait.
  if (landscape == insetFor_) return;
  insetFor_ = landscape;
  const float inset = landscape == 1 ? kLandscapeInset : 0;
  bg->SetOffsetMin({inset, bg->OffsetMin().y});
  bg->SetOffsetMax({-inset, bg->OffsetMax().y});
}

engine::Routine Banner::Run() {
  if (engine::GameObject* view = ObjectMainView.Get())
    engine::Tweens::LocalMoveY(view, -fromY, tweenValueInTime).SetEase(engine::Ease::OutCubic);
  SoundSFX::Play(SFXIndex::SlidePopupShow);
  co_await engine::WaitSeconds{tweenValueInTime};
  co_await engine::WaitSeconds{tweenValueShowingTime};
  if (engine::GameObject* view = ObjectMainView.Get())
    engine::Tweens::LocalMoveY(view, fromY, tweenValueOutTime).SetEase(engine::Ease::InCubic);
  // Splits the slide-out so that the sound comes a quarter of the way in: after 0.1125 of 0.45
  // seconds, with 0.3375 left.
  co_await engine::WaitSeconds{0.25 * tweenValueOutTime};
  SoundSFX::Play(SFXIndex::SlidePopupHide);
  co_await engine::WaitSeconds{0.75 * tweenValueOutTime};
  CloseBanner();
  engine::GameObject::Destroy(gameObject());
}
