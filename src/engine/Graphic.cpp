#include "engine/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UiHitLists.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr ? rt->RootCanvas() : nullptr;
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }
void Graphic::OnEnable() { UiHitLists::Join(this); }
void Graphic::OnDisable() { UiHitLists::Leave(this); }

void Graphic::Render(DrawList& out, const Camera& camera) {
  // Only canvases draw UI elements; see DrawnBy.
  (void)out;
  (void)camera;
}

bool Graphic::DrawnBy(const Camera& camera) const {
  (void)camera;
  return false;
}

void Graphic::CrossFadeColor(Color target, double duration) {
  tintFrom_ = TintColor();
  tintTo_ = target;
  tintStart_ = Time::UnscaledTime();
  tintDuration_ = duration;
}

Color Graphic::TintColor() const {
  if (tintDuration_ <= 0) return tintTo_;
  const double t = (Time::UnscaledTime() - tintStart_) / tintDuration_;
  return Lerp(tintFrom_, tintTo_, Clamp01(static_cast<float>(t)));
}

Color Graphic::DrawColor() const {
  const Color t = TintColor();
  return {color_.r * t.r, color_.g * t.g, color_.b * t.b, color_.a * t.a};
}

bool Graphic::Raycast(Vec2 screen) {
  RectTransform* rt = rectTransform();
  return rt != nullptr && rt->ContainsScreenPoint(screen);
}

bool Graphic::ScreenQuadOf(const Canvas& canvas, ScreenQuad& q) const {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return false;
  const GameObject* go = gameObject();
  const engine::Rect r = rt->Rect();
  auto toScreen = [&](float x, float y) { return canvas.WorldToScreen(go->TransformPoint({x, y, 0})); };
  const Vec2 bl = toScreen(r.x, r.y), tl = toScreen(r.x, r.y + r.height);
  const Vec2 tr = toScreen(r.x + r.width, r.y + r.height), br = toScreen(r.x + r.width, r.y);
  q.center = (bl + tr) * 0.5f;
  q.size = {(br - bl).Length(), (tl - bl).Length()};
  q.angle = go->EulerAngles().z;
  const float minX = std::min({bl.x, tl.x, tr.x, br.x}), maxX = std::max({bl.x, tl.x, tr.x, br.x});
  const float minY = std::min({bl.y, tl.y, tr.y, br.y}), maxY = std::max({bl.y, tl.y, tr.y, br.y});
  q.bounds = {minX, minY, maxX - minX, maxY - minY};
  q.bottomLeft = bl;
  q.topLeft = tl;
  q.topRight = tr;
  q.bottomRight = br;
  q.pixelsPerUnit = (toScreen(0, 1) - toScreen(0, 0)).Length();
  const Vec3 s = go->LossyScale();
  q.flipX = s.x < 0;
  q.flipY = s.y < 0;
  return true;
}

bool Graphic::ModifiedMesh(const ScreenQuad& q, Color color, std::vector<UIVertex>& stream) const {
  const std::vector<IMeshModifier*> modifiers = gameObject()->GetComponents<IMeshModifier>();
  if (modifiers.empty()) return false;
  const Color32 c = Color32::FromColor(color);
  VertexHelper vh;
  vh.AddVert({{q.topLeft.x, q.topLeft.y, 0}, c, {0, 1}});
  vh.AddVert({{q.topRight.x, q.topRight.y, 0}, c, {1, 1}});
  vh.AddVert({{q.bottomRight.x, q.bottomRight.y, 0}, c, {1, 0}});
  vh.AddVert({{q.bottomLeft.x, q.bottomLeft.y, 0}, c, {0, 0}});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  for (IMeshModifier* m : modifiers) m->ModifyMesh(vh);
  vh.GetUIVertexStream(stream);
  return true;
}

}  // namespace engine
