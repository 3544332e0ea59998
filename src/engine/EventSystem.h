#pragma once
// Sends pointer input to the UI. Each frame, in its Update (which runs
// before other components' updates, after the input step), the current
// EventSystem finds the topmost UI element under the pointer (the left
// mouse button, or finger 0 on a phone) and sends it enter, exit, down,
// up, click and drag events (see PointerEventData.h). A click is a release
// over the same handler that took the press; a drag taken by another
// handler than the press cancels the click.
//
// Hit order: see UiHitLists.h. It raycasts again only when the pointer
// moved, was pressed or released, or the UI changed under it (UiChanges);
// a frame with none of these keeps the last answer and does no work.
// Elements that cannot be interacted with (a CanvasGroup that is not
// interactable, a Button that is not) are still hit: they take the press
// and do nothing with it, so nothing behind them reacts.
//
// On a desktop the right and middle mouse buttons press, release and click
// only handlers that ask for them (IAllButtonsHandler); the wheel scrolls
// the first scroll handler above the element under the pointer.
//
// UI input can be locked: Lock(holder) turns it off while any holder holds
// it, so input comes back only when every holder has unlocked. Locking
// ends a press in progress (up, no click). The lock lives outside any
// EventSystem and survives scene changes.
//
// The selection: a press selects the select handler above what it pressed,
// or nothing (PointerEventData.h); disabling the EventSystem ends it.
//
// While an EventSystem is current it answers UiHitTest with the number of
// raycast targets under a screen point (the lock does not change it).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/UiHitLists.h"

namespace engine {

class EventSystem : public Component {
 public:
  static constexpr int kUpdateOrder = -1000;

  int pixelDragThreshold = 10;

  // The first enabled EventSystem; nullptr when none.
  static EventSystem* Current();

  // Every raycast target under the screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screen);
  // Raycasts made since the reset (UiHitLists::RaycastCount).
  static uint64_t RaycastCount();

  static void Lock(const std::string& holder);
  static void Unlock(const std::string& holder);  // a holder that does not hold: no-op, logged
  static bool IsLocked();
  static bool IsLockedBy(const std::string& holder);
  static std::vector<std::string> LockHolders();  // in locking order
  static void ResetLocks();

  // Whether the pointer is over a raycast target now.
  bool IsPointerOverGameObject() const;
  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Tells the old selection it lost it, then the new one that it has it.
  void SetSelectedGameObject(GameObject* go);

  // The last pointer state (position, press and drag handlers).
  const PointerEventData& Pointer() const { return pointer_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Process();
  void Cancel();
  void UpdateHover(GameObject* target);
  void Press(GameObject* target, Camera* camera);
  void Drag();
  void Release(GameObject* target, bool canceled);
  void OtherButton(int button, GameObject* target);
  void ReleaseOther(int button, GameObject* target, bool canceled);

  PointerEventData pointer_;
  bool down_ = false;
  bool havePosition_ = false;
  Vec2 lastPosition_;
  std::vector<WeakRef<GameObject>> hovered_;  // deepest first
  // The last raycast: where, at which UiChanges count, and its top hit.
  std::vector<RaycastResult> hits_;
  bool hitKnown_ = false;
  Vec2 hitAt_;
  uint64_t hitChanges_ = 0;
  WeakRef<GameObject> hitTarget_;
  WeakRef<Camera> hitCamera_;
  WeakRef<GameObject> selected_;
  WeakRef<GameObject> otherPress_[2];  // the right and the middle button's
};

// Holds the UI input lock under its holder name from its making until
// Release or its end, whichever comes first, so a routine that takes one
// gives the lock back however it ends (done, stopped or thrown out of).
class InputLockHold {
 public:
  explicit InputLockHold(std::string holder);
  ~InputLockHold() { Release(); }
  InputLockHold(const InputLockHold&) = delete;
  InputLockHold& operator=(const InputLockHold&) = delete;
  void Release();
  const std::string& Holder() const { return holder_; }

 private:
  std::string holder_;
  bool held_ = true;
};

}  // namespace engine
