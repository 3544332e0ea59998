#include "engine/CanvasScaler.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 px) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || px.x <= 0 || px.y <= 0) return 1;
  const float logW = std::log2(px.x / referenceResolution.x);
  const float logH = std::log2(px.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

// Switching the scaler off and on re-lays the canvas out.
namespace {
void Relayout(GameObject* go) {
  if (go->IsDestroying()) return;
  if (Canvas* c = go->GetComponent<Canvas>()) c->RefreshLayout();
}
}  // namespace

void CanvasScaler::OnEnable() { Relayout(gameObject()); }
void CanvasScaler::OnDisable() { Relayout(gameObject()); }

}  // namespace engine
