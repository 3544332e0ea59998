#pragma once
// A scroll view: dragging on it moves its content rectangle with the
// pointer; released, the content glides on with the drag's velocity, which
// slows by `decelerationRate` per second and stops below 1 unit per second.
// Velocity is in the content's parent's units per second.
//
// The content is kept over the viewport (the viewport's rectangle, or the
// scroll view's own when none is set), by movementType: Unrestricted (the
// default, for lists that place their content themselves) lets it go
// anywhere; Elastic lets a drag pull it past an edge against a
// growing resistance and springs it back in about `elasticity` seconds;
// Clamped stops it at the edges. A content smaller than the viewport stays
// where its pivot puts it. The viewport clips the content when it carries
// a RectMask2D or Mask (ClipToViewport adds one).
//
// The mouse wheel moves the content by `scrollSensitivity` units a notch,
// turning up shows what lies above; it stops at the edges unless the
// movement is Unrestricted. A view that scrolls only one way takes a
// sideways tilt as a turn.
//
// normalizedPosition: 0 shows the content's left / bottom edge, 1 its right
// / top edge. onValueChanged gets it whenever the scroll view moves the
// content.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"
#include "engine/UiEvent.h"

namespace engine {

struct Rect;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  WeakRef<RectTransform> content;
  WeakRef<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Unrestricted;
  // Seconds the content takes, roughly, to spring back inside.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of the velocity left after one second of gliding.
  float decelerationRate = 0.135f;
  // Content units a notch of the mouse wheel moves.
  float scrollSensitivity = 40;
  UiEvent<Vec2> onValueChanged;

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 value);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  // Puts a RectMask2D on the viewport (or on this object) unless it clips already.
  void ClipToViewport();

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };
  bool PointerInContentParent(Vec2 screen, Vec2& local) const;
  RectTransform* View() const;
  // The viewport and the content (widened to the viewport where smaller),
  // both in the content's parent's space.
  bool GetBounds(Bounds& view, Bounds& contentBounds) const;
  // What moving the content by `delta` would leave it out of bounds by.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 lastPosition_{};
  bool lastValid_ = false;
  // Still at the last late update (no drag, no glide, in bounds), with the
  // content and view as they stood then: a frame with neither changed is skipped.
  bool atRest_ = false;
  RectTransform::Stamp restContent_, restView_;
};

}  // namespace engine
