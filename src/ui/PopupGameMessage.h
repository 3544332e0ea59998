#pragma once
// A message panel that slides up from below the screen, holds, and slides
// away again; its close comes at the end of the slide-out. A close request
// in the hold cuts the hold short; one while it slides only lowers the frame
// rate.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PopupGameMessage : public Popup {
 public:
  engine::WeakRef<engine::RectTransform> BGRectTransform;
  engine::RoutineHandle CoroutineShowTween;
  float fromY = 0;
  bool isShowing = false;
  engine::WeakRef<engine::GameObject> ObjectMainView;
  engine::Vec2 resizePosMax{0, 0};
  engine::Vec2 resizePosMin{0, 0};
  bool stopShowDelay = false;
  engine::Text* TextMessage = nullptr;
  bool tweenIsOver = false;
  float tweenValueInTime = 2;
  float tweenValueOutTime = 1.4f;
  float tweenValueShowingTime = 2;

  void Start() override;
  void Update() override;
  void SoundPlayShow() override {}
  void SoundPlayHide() override {}
  void OnEventClose() override;

  engine::Routine ShowTween();
  engine::Routine HideTween();

  // The off-screen y for a screen this many pixels high.
  static float FromYFor(int screenHeight);

 private:
  bool closed_ = false;
  bool closeDue_ = false;
  // The background as last found in place, so a still frame writes nothing.
  bool settled_ = false;
  bool settledLandscape_ = false;
  engine::RectTransform* settledBg_ = nullptr;
  uint64_t settledRects_ = 0;
  engine::Vec3 settledPlace_{};
};

// The same panel with nothing of its own.
class PopupGameMessageClear : public PopupGameMessage {};
