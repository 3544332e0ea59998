#include "engine/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

bool ScrollRect::PointerInContentParent(Vec2 screen, Vec2& local) const {
  RectTransform* c = content.Get();
  if (c == nullptr) return false;
  GameObject* parent = c->gameObject()->Parent();
  RectTransform* space = RectTransform::Of(parent != nullptr ? parent : gameObject());
  return space->ScreenPointToLocal(screen, local);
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
  Vec2 p = contentStart_ + (local - pointerStart_);
  const Vec2 now = content->AnchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  content->SetAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  lastValid_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const float dt = static_cast<float>(Time::UnscaledDeltaTime());
  Vec2 position = c->AnchoredPosition();
  if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
    for (float* v : {&velocity_.x, &velocity_.y}) {
      if (inertia) *v *= std::pow(decelerationRate, dt);
      if (!inertia || std::fabs(*v) < 1) *v = 0;
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    position = position + velocity_ * dt;
    c->SetAnchoredPosition(position);
  }
  if (dragging_ && inertia && lastValid_ && dt > 0) {
    // Eased toward the pointer's speed, so one jerky frame does not fling the list.
    const Vec2 moved = (position - lastPosition_) * (1 / dt);
    const float k = Clamp01(dt * 10);
    velocity_ = {Lerp(velocity_.x, moved.x, k), Lerp(velocity_.y, moved.y, k)};
  }
  lastPosition_ = position;
  lastValid_ = true;
}

}  // namespace engine
