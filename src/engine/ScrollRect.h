#pragma once
// A scroll view: dragging on it moves its content rectangle with the
// pointer; released, the content glides on with the drag's velocity, which
// slows by `decelerationRate` per second and stops below 1 unit per second.
// The content moves freely (no bounds, no elastic edges). Velocity is in
// the content's parent's units per second.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  WeakRef<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  // The share of the velocity left after one second of gliding.
  float decelerationRate = 0.135f;

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool PointerInContentParent(Vec2 screen, Vec2& local) const;

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 lastPosition_{};
  bool lastValid_ = false;
};

}  // namespace engine
