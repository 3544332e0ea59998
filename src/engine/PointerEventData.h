#pragma once
// What the EventSystem tells UI components about the pointer, and the
// handler interfaces it calls. A component receives an event when it
// implements the handler and is the first such component found going up
// from the element under the pointer (every such component on that object
// gets it).
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
  int pointerId = 0;            // -1 the left mouse button, -2 the right, -3 the middle, else the finger
  int button = 0;               // 0 left (or a finger), 1 right, 2 middle
  Vec2 scrollDelta;             // the wheel's turn, for scroll events
  Vec2 position;                // screen pixels, bottom-left origin
  Vec2 delta;                   // since the last frame
  Vec2 pressPosition;
  WeakRef<GameObject> pointerEnter;    // the element under the pointer
  WeakRef<GameObject> pointerPress;    // the handler that took the press
  WeakRef<GameObject> rawPointerPress; // the element that was pressed
  WeakRef<GameObject> pointerDrag;     // the handler that takes drags
  WeakRef<GameObject> pointerCurrentRaycast;  // the element under the pointer now
  WeakRef<Camera> eventCamera;         // of that element's canvas; none for overlays
  bool eligibleForClick = false;
  bool dragging = false;
  // A drag begins once the pointer moved this far from the press
  // (EventSystem::pixelDragThreshold); a handler may switch that off when
  // the drag may start.
  bool useDragThreshold = true;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A click is a release over the same handler that took the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A handler that also hears the right and middle mouse buttons: their
// down, up and click go to the first handler going up from the element
// pressed when it implements this, with `button` set. Every other handler
// hears only the left button and fingers.
class IAllButtonsHandler {
 public:
  virtual ~IAllButtonsHandler() = default;
};

// The mouse wheel, turned over the element or one of its children.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// The selected object (the one that has the focus) is told when it gains
// and loses it: a press selects the first select handler going up from the
// element pressed, so a press anywhere else (or on nothing) ends the
// selection.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
