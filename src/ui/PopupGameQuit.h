#pragma once
// The question when the player leaves a level (the exit button, the back
// key in play, the settings' quit): leave, retry, or close and play on.
// Its panel slides up over a veil that darkens behind it.
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PopupGameQuit : public Popup {
 public:
  engine::WeakRef<engine::RectTransform> BGRectTransform;
  bool decreaseLife = false;
  engine::WeakRef<engine::GameObject> ObjectMainView;
  engine::WeakRef<engine::GameObject> ObjQuitButton;
  engine::WeakRef<engine::GameObject> ObjRetryButton;
  engine::WeakRef<engine::GameObject> ObjRetryButtonResume;
  engine::WeakRef<engine::GameObject> ObjTextPos;
  engine::Vec2 resizePosMax{0, 0};
  engine::Vec2 resizePosMin{0, 0};
  engine::WeakRef<engine::Text> TextTitle;
  float tweenValueInTime = 2;
  engine::WeakRef<engine::Image> ImageBackBlocking;

  void Start() override;
  void Update() override;

  void SetQuitButton(bool isDecreaseLife);
  void OnPressButtonRetry();

  static void BuildView(engine::GameObject& root);
};
