#pragma once
// Base of every popup view: the component on the root of a view that
// PopupManager opens by kind. It keeps the kind, the payload and the three
// answers (OK, negative, close) with their hold flags, plays the open sound,
// scales the view in and pops its child objects in one after another.
//
// The first-frame step is Start and the activation step OnEnable.
#include <functional>
#include <map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/IPopupData.h"
#include "ui/PopupType.h"

namespace engine {
class GameObject;
}

// A child that pops in with its own timing.
struct TweeningPopupObject {
  float delay = 0.25f;
  float duration = 0.26f;
  engine::WeakRef<engine::GameObject> obj;
};

enum class LayoutType : int {
  None = 0,
  Logout_NoFreeLife_NotFullLife = 1,
  Logout_NoFreeLife_FullLife = 2,
  Logout_FreeLife_NotFullLife = 3,
  Logout_FreeLife_FullLife = 4,
  Login_NoFreeLife_NotFullLife = 5,
  Login_NoFreeLife_FullLife = 6,
  Login_FreeLife_NotFullLife = 7,
  Login_FreeLife_FullLife = 8,
  Max = 9,
};

struct PopupPosAndScale {
  float x = 0, y = 0, z = 0, w = 0;  // x, y: a local position; z, w: a size
  bool IsZero() const { return x == 0 && y == 0 && z == 0 && w == 0; }
};

struct PopupLayout {
  LayoutType type = LayoutType::None;
  engine::WeakRef<engine::GameObject> obj;
  PopupPosAndScale posAndScale;
};

class Popup : public engine::Component {
 public:
  using Action = std::function<void()>;
  using Objects = std::vector<engine::WeakRef<engine::GameObject>>;

  Objects CloseTweeningButtons;
  Objects DefaultTweeningButtons;
  std::map<const engine::GameObject*, engine::Vec3> dicTweeningBaseScale;
  bool UseClosingByBlocker = true;
  bool DontDestroy = false;
  bool enableBackBlockingClose = false;
  bool EnableOverlapPopup = false;
  bool IsCloseEvent = false;
  Action eventClose;
  Action eventNegative;
  Action eventOK;
  bool holdEventNegative = false;
  bool holdEventOK = false;
  Objects layoutObjects;
  std::vector<PopupLayout> layouts;
  Objects ListTweenObjects;
  float listTweenObjectsDelay = 0;
  PopupType m_PopupType = PopupType::PopupNone;
  engine::Vec3 orgScale{1, 1, 1};
  engine::DateTime PopupOpenDateTime = engine::Clock::Now();
  bool ShowOpenCloseTweenEffect = true;
  float totalListDelay = 0;
  float tweeningMaxDelay = 0;
  std::vector<TweeningPopupObject> tweeningObjects;
  float tweenTimeToOpen = 0.4f;
  bool DisableBackKey = false;
  PopupDataPtr popupData;

  // The virtual operations, in slot order.
  void Start() override;     // first-frame step
  void OnEnable() override;  // activation step
  virtual void Open(PopupType popupType, Action actionEvent, Action actionNegativeEvent, Action actionCloseEvent,
                    bool holdEventOK, bool holdEventNegative);
  virtual void SoundPlayShow();
  virtual void SoundPlayHide();
  virtual void OnEventOK();
  virtual void OnEventNegative();
  virtual void OnEventClose();

  void StartPopupTween();
  void ChangeLayout(LayoutType type);
  void SetLayout(LayoutType type, engine::GameObject* obj, PopupPosAndScale posAndScale);

  // The payload as the kind it should be, or nullptr.
  template <class T>
  T* Data() const {
    return dynamic_cast<T*>(popupData.get());
  }

 protected:
  // Scale 0 to the object's own scale in `duration` with the out-back ease,
  // after `delay` (plus 0.2 with the whole view's scale-in).
  void TweenScaleObject(engine::GameObject* obj, float duration, float delay);

 private:
  void StartTweeningObjects();
};
