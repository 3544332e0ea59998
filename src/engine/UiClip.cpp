/*
 * Works out the screen area that masks leave visible to an object's children. Clips decides
 * whether a mask counts, OwnClip turns it into a rectangle, and Narrow intersects that with the
 * area from above, so the clip can only shrink on the way down.
 */
#include "engine/UiClip.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {

bool HasGraphic(GameObject* go) {
  for (const auto& c : go->Components())
    if (auto* g = As<Graphic>(c.get()); g != nullptr && g->IsActiveAndEnabled()) return true;
  return false;
}

}  // namespace

bool UiClip::Clips(GameObject* go) {
  const auto* rm = go->GetComponent<RectMask2D>();
  const auto* m = go->GetComponent<Mask>();
  // A Mask clips only with an enabled graphic beside it; a RectMask2D needs none.
  return (rm != nullptr && rm->IsActiveAndEnabled()) || (m != nullptr && m->IsActiveAndEnabled() && HasGraphic(go));
}

std::optional<Rect> UiClip::OwnClip(GameObject* go) {
  if (!Clips(go)) return std::nullopt;
  return RectTransform::Of(go)->ScreenRect();
}

Rect UiClip::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Clamped so that areas apart get size 0: spans 0..10 and 20..30 give 10 - 20 = -10, hence 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<Rect> UiClip::Narrow(const std::optional<Rect>& outer, GameObject* go) {
  const std::optional<Rect> own = OwnClip(go);
  if (!own) return outer;
  return outer ? Intersect(*outer, *own) : *own;
}

bool UiClip::DrawsOwnGraphic(GameObject* go) {
  const auto* m = go->GetComponent<Mask>();
  return m == nullptr || !m->IsActiveAndEnabled() || m->showMaskGraphic;
}

}  // namespace engine
