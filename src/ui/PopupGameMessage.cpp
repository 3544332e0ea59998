#include "ui/PopupGameMessage.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/GlobalSetting.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UISceneLoading.h"

float PopupGameMessage::FromYFor(int screenHeight) { return static_cast<float>(-300 - screenHeight / 2); }

void PopupGameMessage::Start() {
  if (!DontDestroy) StartPopupTween();
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  fromY = FromYFor(engine::Screen::LayoutHeight());
  if (engine::GameObject* view = ObjectMainView.Get()) view->SetLocalPosition({0, fromY, 0});
  CoroutineShowTween = StartRoutine(ShowTween());
}

void PopupGameMessage::Update() {
  // The close takes the top popup: one opened over the panel goes first.
  if (closeDue_ && PopupManager::Instance()->CurrentPopupObject() == this) {
    closeDue_ = false;
    OnEventClose();
  }
  engine::RectTransform* bg = BGRectTransform.Get();
  if (bg == nullptr) return;
  // Wider than a portrait screen, inset on a landscape one.
  const bool landscape = engine::Screen::LayoutWidth() > engine::Screen::LayoutHeight();
  // Once in place it stays there until a rectangle, its own place or the
  // layout's shape changes (a move above it leaves its offsets alone).
  if (settled_ && bg == settledBg_ && landscape == settledLandscape_ && bg->ChangeStamp().rects == settledRects_ &&
      bg->gameObject()->LocalPosition() == settledPlace_)
    return;
  resizePosMin = bg->OffsetMin();
  resizePosMax = bg->OffsetMax();
  const float minX = landscape ? 128.0f : -100.0f;
  const float maxX = landscape ? -128.0f : 100.0f;
  if (resizePosMin.x != minX || resizePosMax.x != maxX) {
    resizePosMin.x = minX;
    resizePosMax.x = maxX;
    bg->SetOffsetMin(resizePosMin);
    bg->SetOffsetMax(resizePosMax);
  }
  settled_ = bg->OffsetMin().x == minX && bg->OffsetMax().x == maxX;
  settledBg_ = bg;
  settledLandscape_ = landscape;
  settledRects_ = bg->ChangeStamp().rects;
  settledPlace_ = bg->gameObject()->LocalPosition();
}

engine::Routine PopupGameMessage::ShowTween() {
  // The goal banner waits for the scene's veil to lift.
  if (m_PopupType == PopupType::PopupGameMessageStart)
    co_await engine::WaitUnscaledSeconds{UISceneLoading::FadeOutDefaultTimes};
  if (engine::GameObject* view = ObjectMainView.Get())
    engine::Tweens::LocalMoveY(view, 0, tweenValueInTime).SetEase(engine::Ease::OutCubic).SetUpdate(true);
  SoundSFX::Play(SFXIndex::SlidePopupShow);
  co_await engine::WaitUnscaledSeconds{tweenValueInTime};
  isShowing = true;
  co_await engine::WaitUnscaledSeconds{tweenValueShowingTime};
  isShowing = false;
  if (!stopShowDelay) StartRoutine(HideTween());
}

engine::Routine PopupGameMessage::HideTween() {
  if (engine::GameObject* view = ObjectMainView.Get())
    engine::Tweens::LocalMoveY(view, fromY, tweenValueOutTime).SetEase(engine::Ease::InCubic).SetUpdate(true);
  co_await engine::WaitUnscaledSeconds{0.25 * tweenValueOutTime};
  SoundSFX::Play(SFXIndex::SlidePopupHide);
  co_await engine::WaitUnscaledSeconds{0.75 * tweenValueOutTime};
  tweenIsOver = true;
  // Outside the game the board's next step has nothing to start; a game
  // loaded straight (the bot, a replay) has no scene kind and is the game.
  const SceneType scene = SceneControlManager::CurrentSceneType;
  if (scene != SceneType::Game && scene != SceneType::None) eventClose = nullptr;
  // Closed from the update, where the board's next step starts as every
  // other popup's answer does.
  closeDue_ = true;
}

void PopupGameMessage::OnEventClose() {
  if (!isShowing || stopShowDelay) {
    // Lowered first, so the rate the close action sets stands.
    engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
    // Closed once: a second close would take the popup below.
    if (tweenIsOver && !closed_) {
      closed_ = true;
      Popup::OnEventClose();
    }
    return;
  }
  stopShowDelay = true;
  StartRoutine(HideTween());
}
