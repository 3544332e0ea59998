/*
 * Turns mouse or touch input into pointer, drag, scroll and selection calls on UI components. Each
 * frame the current event system finds the topmost object under the pointer, updates the hover
 * chain and then runs press, drag and release, in that order. One PointerEventData carries the
 * state of the main pointer between these steps, while the other two mouse buttons keep only the
 * object they pressed. A named lock shared by all event systems stops the processing and cancels
 * whatever is in progress. Objects are held by weak references, since handlers may destroy them.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UiChanges.h"
#include "engine/UiHitTest.h"

namespace engine {
namespace {

// The enabled event systems in the order they were enabled; the front one is the current one.
std::vector<EventSystem*>& Live() {
  static std::vector<EventSystem*>* live = new std::vector<EventSystem*>;
  return *live;
}

std::vector<std::string>& Holders() {
  static std::vector<std::string>* holders = new std::vector<std::string>;
  return *holders;
}

// Calls `call` on every active, enabled handler component of `go`; objects
// on their way out get nothing.
template <class H, class F>
void ExecuteOn(GameObject* go, F call) {
  if (go == nullptr || go->IsDestroying()) return;
  // Gathered before the first call, so a handler that adds or removes components does not disturb
  // the loop over them.
  std::vector<H*> handlers;
  for (const auto& c : go->Components())
    if (c->IsActiveAndEnabled())
      if (H* h = As<H>(c.get())) handlers.push_back(h);
  for (H* h : handlers) call(*h);
}

// Calls `call` on the handler components of `go` that hear every button.
template <class H, class F>
void ExecuteOnAllButtons(GameObject* go, F call) {
  if (go == nullptr || go->IsDestroying()) return;
  std::vector<H*> handlers;
  // The marker interface must be on the same component as the handler; one elsewhere on the object
  // does not count.
  for (const auto& c : go->Components())
    if (c->IsActiveAndEnabled() && As<IAllButtonsHandler>(c.get()) != nullptr)
      if (H* h = As<H>(c.get())) handlers.push_back(h);
  for (H* h : handlers) call(*h);
}

// The first object from `go` upward with an active, enabled handler.
template <class H>
GameObject* HandlerFor(GameObject* go) {
  // This is how events bubble: a hit on a button's label finds the button. The object is returned
  // and not the component, so the caller then reaches all handlers of that type on it.
  for (GameObject* at = go; at != nullptr; at = at->Parent())
    for (const auto& c : at->Components())
      if (c->IsActiveAndEnabled() && As<H>(c.get()) != nullptr) return at;
  return nullptr;
}

// Called whenever the set of enabled systems changes. The provider reports how many UI hits lie at
// a point and exists only while at least one system is enabled.
void InstallHitTest() {
  if (Live().empty()) {
    UiHitTest::SetProvider(nullptr);
  } else {
    UiHitTest::SetProvider([](Vec2 screen) {
      // Kept between calls so its storage is reused; it is emptied after counting, so no hits stay
      // behind.
      static std::vector<RaycastResult>* hits = new std::vector<RaycastResult>;
      UiHitLists::Raycast(screen, *hits);
      const int n = static_cast<int>(hits->size());
      hits->clear();
      return n;
    });
  }
}

}  // namespace

// --- the lock

void EventSystem::Lock(const std::string& holder) {
  auto& h = Holders();
  // Holders are names, not counts: locking twice under one name takes a single unlock to release.
  if (std::find(h.begin(), h.end(), holder) != h.end()) {
    Log::Debug("UI input lock: " + holder + " already holds it");
    return;
  }
  h.push_back(holder);
}

void EventSystem::Unlock(const std::string& holder) {
  auto& h = Holders();
  auto it = std::find(h.begin(), h.end(), holder);
  if (it == h.end()) {
    Log::Info("UI input unlock: " + holder + " does not hold the lock");
    return;
  }
  h.erase(it);
}

InputLockHold::InputLockHold(std::string holder) : holder_(std::move(holder)) { EventSystem::Lock(holder_); }

// The flag makes a second call do nothing, so it cannot give back a lock that someone else has
// since taken under the same name.
void InputLockHold::Release() {
  if (!held_) return;
  held_ = false;
  // After a reset of the locks there is nothing to give back.
  if (EventSystem::IsLockedBy(holder_)) EventSystem::Unlock(holder_);
}

// Input stays locked until the last holder is gone.
bool EventSystem::IsLocked() { return !Holders().empty(); }
bool EventSystem::IsLockedBy(const std::string& holder) {
  const auto& h = Holders();
  return std::find(h.begin(), h.end(), holder) != h.end();
}
std::vector<std::string> EventSystem::LockHolders() { return Holders(); }
void EventSystem::ResetLocks() { Holders().clear(); }

// --- raycasts

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<RaycastResult> out;
  UiHitLists::Raycast(screen, out);
  return out;
}

uint64_t EventSystem::RaycastCount() { return UiHitLists::RaycastCount(); }

// --- lifecycle

EventSystem* EventSystem::Current() { return Live().empty() ? nullptr : Live().front(); }

void EventSystem::Awake() { SetUpdateOrder(kUpdateOrder); }

// Goes to the end of the list, so a system enabled earlier stays current and this one takes over
// once those before it are disabled.
void EventSystem::OnEnable() {
  Live().push_back(this);
  InstallHitTest();
}

void EventSystem::OnDisable() {
  // While the system is still in the list, a held press gets its up call, a running drag its end
  // and hovered objects their exit. Only then is it removed and the hit test updated.
  Cancel();
  SetSelectedGameObject(nullptr);
  std::erase(Live(), this);
  InstallHitTest();
}

// Answers from the last processed frame without a new raycast. The reference is weak, so the
// answer turns false when the object is destroyed.
bool EventSystem::IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.Get() != nullptr; }

void EventSystem::Update() {
  // With several systems enabled only the front one processes, or each click would be delivered
  // more than once.
  if (Current() == this) Process();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // Stored before the handlers run, so they see the new selection and a nested call with the same
  // object returns at once. The old object hears first, then the new one.
  selected_ = go;
  ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have chosen another selection already.
  if (selected_.Get() == go) ExecuteOn<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// --- pointer processing

void EventSystem::Process() {
  // Brings the canvases up to date first, so the raycast meets this frame's layout.
  Canvas::ForceUpdateCanvases();
  if (IsLocked()) {
    // Runs on every locked frame, but after the first there is normally nothing left to end.
    Cancel();
    return;
  }
  const bool mobile = Input::IsMobilePlatform();
  Vec2 pos;
  bool present = true, pressed = false, released = false, canceled = false;
  // Only the first touch is followed; further fingers are ignored here.
  if (mobile) {
    present = Input::TouchCount() > 0;
    if (present) {
      const Touch t = Input::GetTouch(0);
      pos = t.position;
      released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      canceled = t.phase == TouchPhase::Canceled;
      // A touch that began and ended inside one frame shows only its end.
      pressed = t.phase == TouchPhase::Began || (released && !down_ && !canceled);
      pointer_.pointerId = t.fingerId;
    }
  } else {
    pos = Input::MousePosition();
    pressed = Input::GetMouseButtonDown(0);
    released = Input::GetMouseButtonUp(0);
    pointer_.pointerId = -1;
  }
  if (!present) {
    Cancel();
    pointer_.pointerCurrentRaycast.Reset();
    return;
  }

  // After a Cancel there is no last position, so the first movement is zero and not a jump from
  // where the pointer was before.
  pointer_.delta = havePosition_ ? pos - lastPosition_ : Vec2{};
  pointer_.position = pos;
  lastPosition_ = pos;
  havePosition_ = true;
  // The answer stands while the pointer rests over a UI that did not change.
  const uint64_t changes = UiChanges::Count();
  // A press or release asks again even at the same spot, so both act on a fresh target. Otherwise
  // a new raycast needs a moved pointer, a changed UI or a cache dropped by Cancel.
  if (!hitKnown_ || pressed || released || !(pos == hitAt_) || changes != hitChanges_) {
    UiHitLists::Raycast(pos, hits_, true);
    const RaycastResult* top = hits_.empty() ? nullptr : &hits_.front();
    hitTarget_ = top != nullptr ? top->gameObject : nullptr;
    hitCamera_ = top != nullptr ? top->camera : nullptr;
    hits_.clear();
    hitKnown_ = true;
    hitAt_ = pos;
    hitChanges_ = changes;
  }
  // May be null although the cached answer still stands, when the object was destroyed since the
  // raycast.
  GameObject* target = hitTarget_.Get();
  pointer_.pointerCurrentRaycast = target;
  pointer_.eventCamera = hitCamera_;

  // A finger hovers only while it touches.
  UpdateHover(!mobile || down_ || pressed ? target : nullptr);
  // All three can run in one frame: a touch that began and ended within it is pressed and released
  // here, and clicks if the target allows it. Drag does nothing in the frame of the press, because
  // Press sets the movement to zero.
  if (pressed && !down_) Press(target, hitCamera_.Get());
  if (down_) Drag();
  if (released && down_) Release(target, canceled);
  if (mobile && released) UpdateHover(nullptr);
  // What follows is for the mouse: the other buttons and the wheel.
  if (mobile) return;
  OtherButton(1, target);
  OtherButton(2, target);
  if (const Vec2 wheel = Input::MouseScrollDelta(); wheel.x != 0 || wheel.y != 0) {
    // Filled in on a copy, so the wheel movement does not linger in the shared pointer data.
    PointerEventData data = pointer_;
    data.scrollDelta = wheel;
    ExecuteOn<IScrollHandler>(HandlerFor<IScrollHandler>(target), [&](IScrollHandler& h) { h.OnScroll(data); });
  }
}

// Button 1 uses slot 0 and pointer id -2, button 2 uses slot 1 and id -3. These buttons send down,
// up and click, but no drag and no selection, and only to components that ask for all buttons.
void EventSystem::OtherButton(int button, GameObject* target) {
  WeakRef<GameObject>& press = otherPress_[button - 1];
  if (Input::GetMouseButtonDown(button) && press.Get() == nullptr) {
    PointerEventData data = pointer_;
    data.button = button;
    data.pointerId = -1 - button;
    data.pressPosition = data.position;
    GameObject* down = HandlerFor<IPointerDownHandler>(target);
    ExecuteOnAllButtons<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // The object is remembered even if none of its components hears this button; the up and click
    // calls filter again.
    press = down != nullptr ? down : HandlerFor<IPointerClickHandler>(target);
  }
  if (Input::GetMouseButtonUp(button)) ReleaseOther(button, target, false);
}

void EventSystem::ReleaseOther(int button, GameObject* target, bool canceled) {
  WeakRef<GameObject>& slot = otherPress_[button - 1];
  GameObject* press = slot.Get();
  // Emptied before the handlers run, so one that leads back into Cancel does not send a second up
  // call.
  slot.Reset();
  if (press == nullptr) return;
  PointerEventData data = pointer_;
  data.button = button;
  data.pointerId = -1 - button;
  ExecuteOnAllButtons<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the release over the pressed object or something inside it whose nearest click
  // handler is that object.
  if (!canceled && HandlerFor<IPointerClickHandler>(target) == press)
    ExecuteOnAllButtons<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

// Ends everything in progress without a click: the main press, the other buttons and the hover.
// Repeating it sends nothing further, as each part checks its own state. The known position and
// hit are dropped, so the next frame starts afresh.
void EventSystem::Cancel() {
  if (down_) Release(nullptr, true);
  ReleaseOther(1, nullptr, true);
  ReleaseOther(2, nullptr, true);
  UpdateHover(nullptr);
  havePosition_ = false;
  hitKnown_ = false;
}

void EventSystem::UpdateHover(GameObject* target) {
  // Hovering the same chain as before tells nobody anything.
  size_t same = 0;
  GameObject* at = target;
  // Walks up from the target beside the stored chain, innermost first. With button, panel and
  // canvas stored, the same button matches all 3 and the method returns. If the target is now the
  // panel, it meets the button in slot 0, nothing matches and the chains are compared in full.
  for (; at != nullptr && same < hovered_.size() && hovered_[same].Get() == at; at = at->Parent()) ++same;
  if (at == nullptr && same == hovered_.size()) {
    pointer_.pointerEnter = target;
    return;
  }
  // A handler may come back here (one that turns the event system off).
  std::vector<GameObject*> chain;
  for (at = target; at != nullptr; at = at->Parent()) chain.push_back(at);
  // The loops run over a copy, so a nested call that replaces the member does not break them.
  // Moving from one button to another on the same panel sends an exit to the first and an enter to
  // the second, while the panel hears nothing.
  const std::vector<WeakRef<GameObject>> before = hovered_;
  for (const auto& w : before)
    if (GameObject* g = w.Get(); g != nullptr && std::find(chain.begin(), chain.end(), g) == chain.end())
      ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  for (GameObject* g : chain)
    if (std::find(before.begin(), before.end(), WeakRef<GameObject>(g)) == before.end())
      ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
  hovered_.assign(chain.begin(), chain.end());
  pointer_.pointerEnter = target;
}

void EventSystem::Press(GameObject* target, Camera* camera) {
  // The pointer state is set before the first handler runs, so handlers see a complete press.
  down_ = true;
  pointer_.delta = {};
  pointer_.pressPosition = pointer_.position;
  pointer_.eligibleForClick = true;
  pointer_.dragging = false;
  // Set again on each press, so a value changed during an earlier one does not carry over.
  pointer_.useDragThreshold = true;
  pointer_.eventCamera = camera;
  pointer_.rawPointerPress = target;
  // Pressing something without a select handler on it or above it clears the selection.
  SetSelectedGameObject(HandlerFor<ISelectHandler>(target));
  GameObject* press = HandlerFor<IPointerDownHandler>(target);
  ExecuteOn<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  // An object that only handles clicks becomes the pressed one, so Release can still find it.
  if (press == nullptr) press = HandlerFor<IPointerClickHandler>(target);
  pointer_.pointerPress = press;
  // Looked up separately from the press, so a button inside a scrolling list can take the press
  // while the list takes the drag.
  GameObject* drag = HandlerFor<IDragHandler>(target);
  pointer_.pointerDrag = drag;
  ExecuteOn<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Drag() {
  GameObject* drag = pointer_.pointerDrag.Get();
  if (drag == nullptr) return;
  const bool moving = pointer_.delta.x != 0 || pointer_.delta.y != 0;
  if (!moving) return;
  if (!pointer_.dragging) {
    // Measured from where the press began and not per frame: with a threshold of 10, a move of 6
    // does nothing and 5 more in the same direction start the drag. A distance equal to the
    // threshold is enough.
    const float moved = (pointer_.position - pointer_.pressPosition).Length();
    if (pointer_.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
    ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // Set after the begin calls; the first OnDrag follows in the same frame.
    pointer_.dragging = true;
  }
  // The drag goes to another handler than the press: the press is over.
  if (GameObject* press = pointer_.pointerPress.Get(); press != nullptr && press != drag) {
    // The pressed object gets its up call now, and clearing the reference keeps Release from
    // sending another. When press and drag are the same object, the press goes on and can still
    // end in a click.
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
  }
  ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

// Handlers are called in the order up, click, end of drag, and the state is cleared only
// afterwards so they can still read it. A cancelled release skips the click but sends the other
// two.
void EventSystem::Release(GameObject* target, bool canceled) {
  GameObject* press = pointer_.pointerPress.Get();
  ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  if (!canceled && press != nullptr && pointer_.eligibleForClick && HandlerFor<IPointerClickHandler>(target) == press)
    ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  // The end goes out only if the drag really began, so it always pairs with a begin; a press that
  // stayed under the threshold sends neither.
  if (GameObject* drag = pointer_.pointerDrag.Get(); drag != nullptr && pointer_.dragging)
    ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  down_ = false;
  pointer_.pointerPress.Reset();
  pointer_.rawPointerPress.Reset();
  pointer_.pointerDrag.Reset();
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
}

}  // namespace engine
