/*
 * Computes a canvas's scale factor from its pixel size, and re-lays the canvas out when the scaler
 * is switched on or off.
 */
#include "engine/CanvasScaler.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 px) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor.Value() > 0 ? scaleFactor.Value() : 1;
  const Vec2 ref = referenceResolution;
  if (ref.x <= 0 || ref.y <= 0 || px.x <= 0 || px.y <= 0) return 1;
  const float logW = std::log2(px.x / ref.x);
  const float logH = std::log2(px.y / ref.y);
  // Width at 2x and height at 0.5x give logs 1 and -1; a match of 0.5 blends them to 0, so the
  // scale is 1.
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

// Switching the scaler off and on re-lays the canvas out.
namespace {
void Relayout(GameObject* go) {
  // Comes before RefreshLayout, which returns early when nothing it tracks has changed.
  detail::NoteSettingChange();
  if (go->IsDestroying()) return;
  if (Canvas* c = go->GetComponent<Canvas>()) c->RefreshLayout();
}
}  // namespace

void CanvasScaler::OnEnable() { Relayout(gameObject()); }
void CanvasScaler::OnDisable() { Relayout(gameObject()); }

}  // namespace engine
