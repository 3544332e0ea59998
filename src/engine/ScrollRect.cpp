/*
 * Moves a content rectangle under a viewport by drag, wheel and glide. These propose an anchored
 * position, ask CalculateOffset how far it would leave the bounds, correct it and pass it to
 * SetContentAnchoredPosition, which applies it and then tells listeners. GetBounds puts view and
 * content into the content's parent's space, so differences there can be added straight to the
 * anchored position. During a drag LateUpdate builds velocity_ from the content's motion; after
 * release it spends that velocity or springs the content back.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr float kInBounds = 0.001f;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag past an edge shows: less and less as it goes further.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  // Approaches viewSize but does not reach it. For a view of 100, a pull of 100 shows 1 - 1/1.55
  // of it, about 35.5, and a pull of 1000 about 84.6.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring toward `target`, frame-rate independent.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // The polynomial stands in for e^x, so decay stays between 0 and 1 even for a long frame. With
  // smoothTime 0.1 and dt 0.02, x is 0.4 and decay about 0.67.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // A step that crosses the target lands on it and drops the velocity, so the spring does not
  // swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(gameObject());
}

// Measures in the content's parent's space, or the scroll view's own when the content has no
// parent. On false, callers must not use local.
bool ScrollRect::PointerInContentParent(Vec2 screen, Vec2& local) const {
  RectTransform* c = content.Get();
  if (c == nullptr) return false;
  GameObject* parent = c->gameObject()->Parent();
  RectTransform* space = RectTransform::Of(parent != nullptr ? parent : gameObject());
  return space->ScreenPointToLocal(screen, local);
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& bounds) const {
  RectTransform* c = content.Get();
  if (c == nullptr) return false;
  GameObject* cgo = c->gameObject();
  GameObject* parent = cgo->Parent();
  RectTransform* v = View();
  // A parent's own rectangle is already in the wanted space; any other viewport goes through its
  // world corners, whose least and greatest values give its upright box.
  if (parent != nullptr && v->gameObject() == parent) {
    const engine::Rect r = v->Rect();
    view = {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
  } else {
    const auto corners = v->GetWorldCorners();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (const Vec3& w : corners) {
      const Vec2 p = parent != nullptr ? parent->InverseTransformPoint(w).XY() : w.XY();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    view = {lo, hi};
  }
  const engine::Rect r = c->Rect();
  const Vec3 at = cgo->LocalPosition();
  const Vec3 s = cgo->LocalScale();
  const Vec2 a{at.x + r.x * s.x, at.y + r.y * s.y};
  const Vec2 b{at.x + (r.x + r.width) * s.x, at.y + (r.y + r.height) * s.y};
  bounds = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  // A content smaller than the view counts as view-sized around its pivot.
  const Vec2 pivot = c->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(view.Size(), axis) - At(bounds.Size(), axis);
    if (excess <= 0) continue;
    // The pivot splits the missing size: view 200, content 120 and pivot 0.25 move min down by 20
    // and max up by 60.
    At(bounds.min, axis) -= excess * At(pivot, axis);
    At(bounds.max, axis) += excess * (1 - At(pivot, axis));
  }
  return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view, bounds;
  if (!GetBounds(view, bounds)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float lo = At(bounds.min, axis) + At(delta, axis);
    const float hi = At(bounds.max, axis) + At(delta, axis);
    const float minOffset = At(view.min, axis) - lo;
    const float maxOffset = At(view.max, axis) - hi;
    // The content is at least view-sized here, so no more than one edge can be inside the view.
    // With view 0..100, content -50..150 and delta 60, min lands on 10 and the offset is -10.
    if (minOffset < -kInBounds) {
      At(offset, axis) = minOffset;
    } else if (maxOffset > kInBounds) {
      At(offset, axis) = maxOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const Vec2 now = c->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position == now) return;
  c->SetAnchoredPosition(position);
  onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
  Bounds view, bounds;
  if (!GetBounds(view, bounds)) return {};
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    // View 0..100 over content -50..150 has 100 hidden, 50 of it before the view, which gives 0.5.
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    const float shown = At(view.min, axis) - At(bounds.min, axis);
    if (hidden <= kInBounds) {
      At(out, axis) = shown > kInBounds ? 1.0f : 0.0f;
    } else {
      At(out, axis) = shown / hidden;
    }
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  RectTransform* c = content.Get();
  Bounds view, bounds;
  if (c == nullptr || !GetBounds(view, bounds)) return;
  Vec2 position = c->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    // The inverse of NormalizedPosition: for value 1 with 100 hidden and view.min 0, the content's
    // min belongs at -100.
    const float wantMin = At(view.min, axis) - At(value, axis) * hidden;
    At(position, axis) += wantMin - At(bounds.min, axis);
  }
  SetContentAnchoredPosition(position);
  velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::ClipToViewport() {
  GameObject* go = View()->gameObject();
  if (go->GetComponent<RectMask2D>() == nullptr && go->GetComponent<Mask>() == nullptr)
    go->AddComponent<RectMask2D>();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  if (!PointerInContentParent(data.position, pointerStart_)) return;
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!PointerInContentParent(data.position, local)) return;
  // Counted from the start of the drag and not from the last event, so edge corrections do not add
  // up.
  Vec2 p = contentStart_ + (local - pointerStart_);
  const Vec2 now = content->AnchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  const Vec2 offset = CalculateOffset(p - now);
  p = p + offset;
  if (movementType == MovementType::Elastic) {
    Bounds view, bounds;
    GetBounds(view, bounds);
    // p now sits at the edge; the rubber share is put back, so a pull of 100 past a view of 100
    // shows 35.5.
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(p, axis) -= RubberDelta(At(offset, axis), At(view.Size(), axis));
  }
  SetContentAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content || dragging_) return;
  Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  if (vertical && !horizontal) {
    // A tilt of 3 with a turn of 1 becomes delta.y = -3, the same as turning up by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = -delta.x;
    delta.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
    delta.y = 0;
  }
  velocity_ = {};
  const Vec2 now = content->AnchoredPosition();
  Vec2 position = now + delta * scrollSensitivity;
  position = position + CalculateOffset(position - now);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  atRest_ = false;
  // Otherwise the first drag frame after enabling would measure speed from an old position.
  lastValid_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const bool moving = velocity_.x != 0 || velocity_.y != 0;
  // The stamps catch changes made elsewhere, and a velocity set by SetVelocity ends the rest too.
  if (atRest_ && !dragging_ && !moving && c->ChangeStamp() == restContent_ && View()->ChangeStamp() == restView_) return;
  const float dt = static_cast<float>(Time::UnscaledDeltaTime());
  Vec2 position = c->AnchoredPosition();
  const Vec2 offset = CalculateOffset({});
  bool glided = false;
  if (!dragging_ && (moving || offset.x != 0 || offset.y != 0) && dt > 0) {
    glided = true;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (!(axis == 0 ? horizontal : vertical)) {
        v = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        const float at = At(position, axis);
        At(position, axis) = SmoothDamp(at, at + At(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
        continue;
      }
      // The power makes the slowing independent of frame rate: two steps of 0.5 s leave 0.367 *
      // 0.367, the same 0.135 as one step of 1 s.
      if (inertia) v *= std::pow(decelerationRate, dt);
      if (!inertia || std::fabs(v) < 1) v = 0;
      At(position, axis) += v * dt;
    }
    if (movementType == MovementType::Clamped) {
      const Vec2 more = CalculateOffset(position - c->AnchoredPosition());
      position = position + more;
      if (more.x != 0) velocity_.x = 0;
      if (more.y != 0) velocity_.y = 0;
    }
    SetContentAnchoredPosition(position);
    position = c->AnchoredPosition();
  }
  if (dragging_ && inertia && lastValid_ && dt > 0) {
    // Eased toward the pointer's speed, so one jerky frame does not fling the list.
    const Vec2 moved = (position - lastPosition_) * (1 / dt);
    // 20 units in 0.02 s is a speed of 1000; k is 0.2, so a velocity of 0 becomes 200. The clamp
    // stops long frames from overshooting.
    const float k = Clamp01(dt * 10);
    velocity_ = {Lerp(velocity_.x, moved.x, k), Lerp(velocity_.y, moved.y, k)};
  }
  lastPosition_ = position;
  lastValid_ = true;
  // offset was taken before the glide step, so a frame that glided cannot prove rest and the next
  // one checks again.
  atRest_ = !dragging_ && !glided && velocity_.x == 0 && velocity_.y == 0 && offset.x == 0 && offset.y == 0;
  if (atRest_) {
    restContent_ = c->ChangeStamp();
    restView_ = View()->ChangeStamp();
  }
}

}  // namespace engine
