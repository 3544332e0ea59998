#include "engine/Canvas.h"

#include <algorithm>
#include <cstring>

#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/UiClip.h"
#include "engine/UiHitLists.h"

namespace engine {
namespace {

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

// Placing wanted: the counts the canvases were last placed at, and whether
// a move woke one since.
struct Placing {
  uint64_t order = 0, placements = 0;
  bool done = false;  // placed at least once since the reset
  bool woken = false;
};

Placing& P() {
  static Placing placing;
  return placing;
}

// The enabled canvases, in the order they were made.
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*>* live = new std::vector<Canvas*>;
  return *live;
}

const ClassStateReset kReset{"Canvas", &Canvas::ResetClassState};

}  // namespace

Canvas::Canvas() {
  // A new canvas may make one below it a part of it.
  UiChanges::Reordered();
  RectTransform::NoteRectChange();
}

Canvas::~Canvas() {
  std::erase(Live(), this);
  UiChanges::Reordered();
  RectTransform::NoteRectChange();
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  UiHitLists::Join(this);
  auto& live = Live();
  const uint64_t serial = CreationSerial();
  live.insert(std::partition_point(live.begin(), live.end(), [serial](const Canvas* c) { return c->CreationSerial() < serial; }),
              this);
}

void Canvas::OnDisable() {
  UiHitLists::Leave(this);
  std::erase(Live(), this);
}

void Canvas::Woken() { P().woken = true; }

uint64_t Canvas::PlacementCount() { return P().placements; }

void Canvas::ResetClassState() { P() = {}; }

bool Canvas::IsRootCanvas() const { return KeptRoot() == this; }

Canvas* Canvas::RootCanvas() { return KeptRoot(); }

Canvas* Canvas::KeptRoot() const {
  const GameObject* go = gameObject();
  if (rootOrder_ == UiChanges::OrderCount() && rootMoves_ == go->Moves()) return root_;
  Canvas* root = const_cast<Canvas*>(this);
  for (const GameObject* p = go->Parent(); p != nullptr; p = p->Parent())
    if (Canvas* c = p->GetComponent<Canvas>()) root = c;
  // A kept position puts the object on the path of every move above it, a new parent's too.
  (void)go->Position();
  root_ = root;
  rootOrder_ = UiChanges::OrderCount();
  rootMoves_ = go->Moves();
  return root;
}

Camera* Canvas::RenderCamera() const {
  return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera->Get() : nullptr;
}

void Canvas::KeepMetrics() const {
  const Camera* cam = RenderCamera();
  if (metricsOrder_ == UiChanges::OrderCount() && metricsCamera_ == cam) return;
  if (cam != nullptr) {
    pixelRect_ = coverWindow ? cam->DrawRect() : cam->PixelRect();
  } else if (coverWindow) {
    pixelRect_ = Screen::VisibleCanvas();
  } else {
    pixelRect_ = {0, 0, static_cast<float>(Screen::CanvasWidth()), static_cast<float>(Screen::CanvasHeight())};
  }
  const CanvasScaler* s = gameObject()->GetComponent<CanvasScaler>();
  if (s != nullptr && s->Enabled()) {
    scale_ = s->ScaleFactorFor({pixelRect_.width, pixelRect_.height});
  } else {
    scale_ = scaleFactor.Value() > 0 ? scaleFactor.Value() : 1;
  }
  metricsOrder_ = UiChanges::OrderCount();
  metricsCamera_ = cam;
}

float Canvas::ScaleFactor() const {
  KeepMetrics();
  return scale_;
}

engine::Rect Canvas::PixelRect() const {
  KeepMetrics();
  return pixelRect_;
}

Vec2 Canvas::Size() const {
  KeepMetrics();
  return {pixelRect_.width / scale_, pixelRect_.height / scale_};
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
  Camera* cam = RenderCamera();
  GameObject* camGo = cam != nullptr ? cam->gameObject() : nullptr;
  const auto stamp = [&] {
    return Placed{UiChanges::OrderCount(), go->Moves(), camGo != nullptr ? camGo->Moves() : 0, cam, true};
  };
  const Placed now = stamp();
  if (placed_ == now) return;
  const engine::Rect px = PixelRect();
  const float sf = ScaleFactor();
  const float worldPerUnit = cam != nullptr ? sf * cam->WorldPerPixel() : sf;
  // A new hit order elsewhere, or a setting that changed nothing here:
  // nothing this placement stands on moved.
  const bool moved = placed_.moves != now.moves || placed_.cameraMoves != now.cameraMoves || placed_.camera != now.camera;
  if (placed_.done && !moved && placedAs_ == Metrics{px, sf, worldPerUnit, planeDistance}) {
    placed_ = now;
    return;
  }
  ++P().placements;
  Vec3 centre{px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0};
  if (cam != nullptr) {
    const Vec3 c = camGo->Position();
    centre = {c.x, c.y, c.z + planeDistance};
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
  const Vec2 size{px.width / sf, px.height / sf};
  if (size != lastSize_) {
    lastSize_ = size;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) rt->Relayout();
  }
  // Kept positions put the canvas on the path of every move of its camera
  // and above it; either move wakes it, so the next frame places it again.
  (void)go->Position();
  SetAsleep(true);
  go->WakeOnMove(this);
  if (camGo != nullptr) camGo->WakeOnMove(this);
  placed_ = stamp();
  placedAs_ = {px, sf, worldPerUnit, planeDistance};
}

void Canvas::ForceUpdateCanvases() {
  Placing& p = P();
  if (p.done && !p.woken && p.order == UiChanges::OrderCount()) return;
  p.woken = false;
  // Index loop: a relayout may make a canvas. Of two canvases on one
  // object the first does the placing.
  auto& live = Live();
  for (size_t i = 0; i < live.size(); ++i) {
    Canvas* c = live[i];
    if (const GameObject* go = c->gameObject(); go != nullptr && go->GetComponent<Canvas>() == c) c->RefreshLayout();
  }
  p.order = UiChanges::OrderCount();
  p.done = true;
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
