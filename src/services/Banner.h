#pragma once
// One slide-in banner: it slides down from the top edge, stays two seconds,
// slides back up and goes, all in scaled game time, without blocking play
// (only its own buttons take taps). Its background is inset on a landscape
// screen. The base of every banner view.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class Banner : public engine::Component {
 public:
  // Each side of the background on a screen wider than high.
  static constexpr float kLandscapeInset = 300;

  engine::WeakRef<engine::RectTransform> BGRectTransform;
  engine::WeakRef<engine::GameObject> ObjectMainView;
  // The hidden place's local y; the shown place is its negative.
  float fromY = 55;
  float tweenValueInTime = 0.4f;
  float tweenValueOutTime = 0.45f;
  float tweenValueShowingTime = 2;

  // Counts the banner off the manager's open ones; the view goes right after.
  virtual void CloseBanner();

  void Start() override;

 private:
  // The background's insets follow the screen's shape.
  void Update() override;
  engine::Routine Run();

  int insetFor_ = -1;  // the shape the insets were set for: 0 portrait, 1 landscape
};
