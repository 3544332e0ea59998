#include "engine/Canvas.h"

#include <cstring>

#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiClip.h"
#include "engine/UiHitLists.h"

namespace engine {
namespace {

// Every canvas that exists, enabled or not, in the order they were made.
std::vector<Canvas*>& All() {
  static std::vector<Canvas*>* all = new std::vector<Canvas*>;
  return *all;
}

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

void DrawTree(GameObject* go, DrawList& out, const Canvas& canvas, const CanvasGroup::Effect& parent) {
  if (!go->ActiveInHierarchy()) return;
  const CanvasGroup::Effect e = CanvasGroup::Combine(parent, go);
  // Index loops: drawing code must not see a changed list, but stay safe if it does.
  const auto& comps = go->Components();
  if (UiClip::DrawsOwnGraphic(go))
    for (size_t i = 0; i < comps.size(); ++i)
      if (auto* g = As<Graphic>(comps[i].get()); g != nullptr && g->IsActiveAndEnabled())
        g->DrawUi(out, canvas, e.alpha);
  if (go->ChildCount() == 0) return;
  const std::optional<Rect> clip = UiClip::OwnClip(go);
  if (clip) out.PushClip(*clip);
  for (size_t i = 0; i < go->ChildCount(); ++i) DrawTree(go->Child(i), out, canvas, e);
  if (clip) out.PopClip();
}

}  // namespace

Canvas::Canvas() {
  All().push_back(this);
  // A new canvas may make one below it a part of it.
  UiChanges::Reordered();
}

Canvas::~Canvas() {
  std::erase(All(), this);
  UiChanges::Reordered();
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }
void Canvas::OnEnable() { UiHitLists::Join(this); }
void Canvas::OnDisable() { UiHitLists::Leave(this); }

bool Canvas::IsRootCanvas() const {
  for (const GameObject* p = gameObject()->Parent(); p != nullptr; p = p->Parent())
    if (p->GetComponent<Canvas>() != nullptr) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (const GameObject* p = gameObject()->Parent(); p != nullptr; p = p->Parent())
    if (Canvas* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

Camera* Canvas::RenderCamera() const {
  return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera->Get() : nullptr;
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* s = gameObject()->GetComponent<CanvasScaler>();
  if (s != nullptr && s->Enabled()) {
    const engine::Rect px = PixelRect();
    return s->ScaleFactorFor({px.width, px.height});
  }
  return scaleFactor > 0 ? scaleFactor : 1;
}

engine::Rect Canvas::PixelRect() const {
  if (const Camera* cam = RenderCamera()) return coverWindow ? cam->DrawRect() : cam->PixelRect();
  if (coverWindow) return Screen::VisibleCanvas();
  return {0, 0, static_cast<float>(Screen::kDesignWidth), static_cast<float>(Screen::kDesignHeight)};
}

Vec2 Canvas::Size() const {
  const engine::Rect px = PixelRect();
  const float s = ScaleFactor();
  return {px.width / s, px.height / s};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
  if (const Camera* cam = RenderCamera()) return cam->WorldToScreenPoint(world).XY();
  return world.XY();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
  const float z = gameObject()->Position().z;
  if (const Camera* cam = RenderCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, z});
  return {screen.x, screen.y, z};
}

void Canvas::RefreshLayout() {
  if (!IsRootCanvas()) return;
  GameObject* go = gameObject();
  const engine::Rect px = PixelRect();
  const float sf = ScaleFactor();
  float worldPerUnit = sf;
  Vec3 centre{px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0};
  if (const Camera* cam = RenderCamera()) {
    const Vec3 c = cam->gameObject()->Position();
    centre = {c.x, c.y, c.z + planeDistance};
    worldPerUnit = sf * cam->WorldPerPixel();
  }
  // What SetPosition, SetEulerAngles and SetLocalScale would store, set
  // only when it differs: a canvas at rest moves nothing under it.
  const GameObject* parent = go->Parent();
  const Vec3 local = parent != nullptr ? parent->InverseTransformPoint(centre) : centre;
  if (!SameBits(go->LocalPosition(), local)) go->SetLocalPosition(local);
  const Vec3 euler = parent != nullptr ? Vec3{0, 0, 0} - parent->EulerAngles() : Vec3{0, 0, 0};
  if (!SameBits(go->LocalEulerAngles(), euler)) go->SetLocalEulerAngles(euler);
  const Vec3 ps = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  const Vec3 scale{div(worldPerUnit, ps.x), div(worldPerUnit, ps.y), div(1, ps.z)};
  if (!SameBits(go->LocalScale(), scale)) go->SetLocalScale(scale);
  const Vec2 size{px.width / sf, px.height / sf};  // Size(), without asking the scaler again
  if (size == lastSize_) return;
  lastSize_ = size;
  if (RectTransform* rt = go->GetComponent<RectTransform>()) rt->Relayout();
}

void Canvas::ForceUpdateCanvases() {
  // Index loop: a relayout may make a canvas. Of two canvases on one
  // object the first does the placing.
  auto& all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* c = all[i];
    if (const GameObject* go = c->gameObject(); go != nullptr && go->GetComponent<Canvas>() == c) c->RefreshLayout();
  }
}

bool Canvas::IsScreenOverlay() const { return IsRootCanvas() && IsOverlay(); }

bool Canvas::DrawnBy(const Camera& camera) const { return IsRootCanvas() && RenderCamera() == &camera; }

void Canvas::Render(DrawList& out, const Camera& camera) {
  (void)camera;
  Draw(out);
}

void Canvas::RenderOverlay(DrawList& out) { Draw(out); }

void Canvas::Draw(DrawList& out) {
  RefreshLayout();
  // Groups above the canvas count too.
  const GameObject* parent = gameObject()->Parent();
  const CanvasGroup::Effect above = parent != nullptr ? CanvasGroup::EffectAt(parent) : CanvasGroup::Effect{};
  DrawTree(gameObject(), out, *this, above);
}

}  // namespace engine
