/*
 * Holds a UI element's tint, its share in the hit-target counts, its screen geometry and a kept
 * screen box for pointer tests. Enabling, disabling and writes to raycastTarget meet in
 * CountAsTarget, which passes only real changes to the GameObject. A hit test goes from HitBy to
 * MayHit, which checks the kept box, and then to the virtual Raycast. For drawing, ScreenQuadOf
 * projects the rectangle and ModifiedMesh turns that quad into triangles when mesh modifiers are
 * present.
 */
#include "engine/Graphic.h"

#include <algorithm>
#include <array>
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
void Graphic::OnEnable() {
  enabledForHits_ = true;
  CountAsTarget();
}
void Graphic::OnDisable() {
  enabledForHits_ = false;
  CountAsTarget();
}

void Graphic::CountAsTarget() {
  const bool count = enabledForHits_ && raycastTarget;
  // Keeps each +1 paired with one -1, so the object's count can't drift: disabling a graphic whose
  // raycastTarget is already false sends nothing. A flag written before the first enable also
  // stops here, before gameObject() is used.
  if (count == targetCounted_) return;
  targetCounted_ = count;
  gameObject()->CountHitTargets(count ? 1 : -1);
  hitBounds_.known = false;
  UiChanges::Reordered();
}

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
  // Read before the other fields are overwritten, so a fade begun halfway through another carries
  // on from the colour now showing.
  tintFrom_ = TintColor();
  tintTo_ = target;
  tintStart_ = Time::UnscaledTime();
  tintDuration_ = duration;
}

Color Graphic::TintColor() const {
  // Also keeps a zero duration out of the division below. With a duration of 0.2, a call 0.05
  // seconds in gives t = 0.25; past the end the clamp holds the target.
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

// The box test runs first because it is cheap once kept. An override of Raycast can therefore
// narrow the hit area but not reach outside the box, unless the box is marked as anywhere.
bool Graphic::HitBy(Vec2 screen, Canvas& canvas) { return MayHit(screen, canvas) && Raycast(screen); }

namespace {

// Whether an object at or above `go` squashes an axis flat: the exact test
// then maps every point onto the element's line, which no bounds hold.
bool Flattened(const GameObject* go) {
  for (; go != nullptr; go = go->Parent()) {
    const Vec3 s = go->LocalScale();
    if (s.x == 0 || s.y == 0) return true;
  }
  return false;
}

}  // namespace

bool Graphic::MayHit(Vec2 screen, Canvas& canvas) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return false;
  HitBounds& b = hitBounds_;
  const RectTransform::Stamp stamp = rt->ChangeStamp();
  const Camera* cam = canvas.RenderCamera();
  uint64_t cameraMoves = 0;
  if (cam != nullptr) {
    (void)cam->gameObject()->Position();  // a kept position hears the moves above it
    cameraMoves = cam->gameObject()->Moves();
  }
  // The box depends on the element, the canvas and the camera's place, size and view, so a
  // difference in one of them rebuilds it. Camera fields count only when there is a camera.
  const bool same = b.known && b.rects == stamp.rects && b.moves == stamp.moves && b.canvas == &canvas &&
                    b.camera == cam && b.cameraMoves == cameraMoves &&
                    (cam == nullptr || (b.cameraSize == cam->orthographicSize && b.cameraView == cam->viewport.Value()));
  if (!same) {
    const std::array<Vec3, 4> w = rt->GetWorldCorners();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      const Vec2 p = canvas.WorldToScreen(w[i]);
      minX = i == 0 ? p.x : std::min(minX, p.x);
      maxX = i == 0 ? p.x : std::max(maxX, p.x);
      minY = i == 0 ? p.y : std::min(minY, p.y);
      maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    // Grown past any rounding apart of the forward corners and the exact
    // inverse test.
    const float grow = 0.5f + 1e-4f * (std::fabs(minX) + std::fabs(maxX) + std::fabs(minY) + std::fabs(maxY));
    // Corners spanning x 100 to 300 and y 50 to 150 give grow = 0.5 + 0.06 = 0.56, so the box
    // starts at (99.44, 49.44) and measures 201.12 by 101.12.
    b.rect = {minX - grow, minY - grow, maxX - minX + 2 * grow, maxY - minY + 2 * grow};
    // Tests the extents before growing, since the grown box has an area even when the element is
    // flat.
    b.anywhere = maxX <= minX || maxY <= minY || Flattened(gameObject()) ||
                 (cam != nullptr && (cam->orthographicSize == 0 || cam->PixelRect().width <= 0));
    // The corners' work-out may have synced the element: the stamp after it.
    const RectTransform::Stamp after = rt->ChangeStamp();
    b.rects = after.rects;
    b.moves = after.moves;
    b.canvas = &canvas;
    b.camera = cam;
    b.cameraMoves = cameraMoves;
    b.cameraSize = cam != nullptr ? cam->orthographicSize : 0;
    b.cameraView = cam != nullptr ? cam->viewport.Value() : engine::Rect{};
    b.known = true;
  }
  return b.anywhere || b.rect.Contains(screen);
}

// Leaves `q` untouched and returns false without a RectTransform. The size is measured along the
// projected edges, so turning the element changes its bounds but not its size.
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
  // The screen length of one local unit along y, so it takes in the object's y scale as well as
  // the canvas mapping.
  q.pixelsPerUnit = (toScreen(0, 1) - toScreen(0, 0)).Length();
  const Vec3 s = go->LossyScale();
  // Lengths can't be negative, so mirroring has to be reported apart from the size.
  q.flipX = s.x < 0;
  q.flipY = s.y < 0;
  return true;
}

bool Graphic::ModifiedMesh(const ScreenQuad& q, Color color, std::vector<UIVertex>& stream) const {
  // Most graphics have none: looked for before a list is made.
  const auto& comps = gameObject()->Components();
  if (std::none_of(comps.begin(), comps.end(), [](const auto& c) { return As<IMeshModifier>(c.get()) != nullptr; }))
    return false;
  const std::vector<IMeshModifier*> modifiers = gameObject()->GetComponents<IMeshModifier>();
  // The first look counts modifiers that are being destroyed, while GetComponents leaves them out,
  // so the list can still be empty.
  if (modifiers.empty()) return false;
  const Color32 c = Color32::FromColor(color);
  VertexHelper vh;
  // The order added fixes the indices used below: 0 top left, 1 top right, 2 bottom right, 3
  // bottom left. The two triangles share the diagonal from 0 to 2.
  vh.AddVert({{q.topLeft.x, q.topLeft.y, 0}, c, {0, 1}});
  vh.AddVert({{q.topRight.x, q.topRight.y, 0}, c, {1, 1}});
  vh.AddVert({{q.bottomRight.x, q.bottomRight.y, 0}, c, {1, 0}});
  vh.AddVert({{q.bottomLeft.x, q.bottomLeft.y, 0}, c, {0, 0}});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
  // Runs in component order, each modifier working on the mesh the one before it left.
  for (IMeshModifier* m : modifiers) m->ModifyMesh(vh);
  vh.GetUIVertexStream(stream);
  return true;
}

}  // namespace engine
