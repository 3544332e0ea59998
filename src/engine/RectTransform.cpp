#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/ResetRegistry.h"
#include "engine/UiChanges.h"

namespace engine {
namespace {

// Counts the changes that rectangles stand on; a kept answer is good while
// the count is the one it was worked out at.
uint64_t rectChanges = 1;
// The same, but for a resize: an element's own rectangle stands only on it
// and those above it, so a resize stales the kept rectangles of its own
// subtree (marked there) and no other. The HUD's gauges resize every frame
// a score counts up.
uint64_t shapeChanges = 1;
// Set while a resize walks its subtree.
bool forgetRects = false;
const ClassStateReset kReset{"RectTransform", &RectTransform::ResetClassState};

Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The root canvas's own rectangle is driven by the canvas.
const Canvas* DrivingCanvas(const GameObject* go) {
  const Canvas* c = go->GetComponent<Canvas>();
  return c != nullptr && c->IsRootCanvas() ? c : nullptr;
}

void TellGroup(const GameObject* go) {
  if (LayoutGroup* g = go != nullptr ? go->OwnLayoutGroup() : nullptr) g->SetDirty();
}

bool Stretched(Vec2 min, Vec2 max) { return min.x != max.x || min.y != max.y; }

}  // namespace

RectTransform::RectTransform() { NoteRectChange(); }
RectTransform::~RectTransform() { NoteRectChange(); }

void RectTransform::NoteRectChange() {
  ++rectChanges;
  ++shapeChanges;
}
void detail::NoteSettingChange() {
  RectTransform::NoteRectChange();
  UiChanges::Reordered();
}
void RectTransform::ResetClassState() {
  rectChanges = 1;
  shapeChanges = 1;
  forgetRects = false;
}

RectTransform::Stamp RectTransform::ChangeStamp() const {
  // A kept position puts the object on the path of every move above it.
  (void)gameObject()->Position();
  return {rectChanges, gameObject()->Moves()};
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (go == nullptr) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

Canvas* RectTransform::RootCanvas() const {
  const GameObject* go = gameObject();
  if (rootOrder_ == UiChanges::OrderCount() && rootMoves_ == go->Moves()) return root_;
  Canvas* root = nullptr;
  for (const GameObject* at = go; at != nullptr; at = at->Parent())
    if (Canvas* c = at->GetComponent<Canvas>()) root = c;
  // A kept position puts the object on the path of every move above it, a new parent's too.
  (void)go->Position();
  root_ = root;
  rootOrder_ = UiChanges::OrderCount();
  rootMoves_ = go->Moves();
  return root;
}

engine::Rect RectTransform::Rect() const {
  if (rectAt_ != shapeChanges) {
    drivenBy_ = DrivingCanvas(gameObject());
    rect_ = WorkOutRect();
    rectAt_ = shapeChanges;
  } else if (drivenBy_ != nullptr) {
    // A root canvas's own size follows its camera or the screen: asked anew.
    rect_ = WorkOutRect();
  }
  return rect_;
}

engine::Rect RectTransform::WorkOutRect() const {
  if (const Canvas* c = drivenBy_) {
    const Vec2 s = c->Size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  const Vec2 ps = ParentSize();
  const float w = ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float h = ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::ParentSize() const {
  const GameObject* p = gameObject()->Parent();
  const RectTransform* prt = p != nullptr ? p->GetComponent<RectTransform>() : nullptr;
  if (prt == nullptr) return {0, 0};
  const engine::Rect r = prt->Rect();
  return {r.width, r.height};
}

Vec2 RectTransform::AnchorReference() const {
  const GameObject* p = gameObject()->Parent();
  const RectTransform* prt = p != nullptr ? p->GetComponent<RectTransform>() : nullptr;
  if (prt == nullptr) return {0, 0};
  const engine::Rect r = prt->Rect();
  const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {r.x + r.width * ax, r.y + r.height * ay};
}

void RectTransform::Sync() {
  // Nothing the reference point stands on changed since the last sync.
  if (syncedAt_ == rectChanges && referenceValid_) return;
  GameObject* go = gameObject();
  if (DrivingCanvas(go) != nullptr) return;
  const uint64_t parent = go->Parent() != nullptr ? go->Parent()->InstanceId() : 0;
  const Vec2 ref = AnchorReference();
  // New here or moved to another parent: the local position stands as it is.
  if (!referenceValid_ || referenceParent_ != parent) {
    lastReference_ = ref;
    referenceParent_ = parent;
    referenceValid_ = true;
    return;
  }
  syncedAt_ = rectChanges;
  if (ref == lastReference_) return;
  Vec3 p = go->LocalPosition();
  p.x += ref.x - lastReference_.x;
  p.y += ref.y - lastReference_.y;
  go->SetLocalPosition(p);
  lastReference_ = ref;
}

void RectTransform::Relayout() {
  if (gameObject()->HoldsHitTargets()) UiChanges::Bump();
  NoteRectChange();
  TellGroup(gameObject());
  SyncTree(true);
}

void RectTransform::Resized(bool changed) {
  // Only this element's rectangle and those below it change.
  if (changed && gameObject()->HoldsHitTargets()) UiChanges::Bump();
  if (!changed) {
    SyncTree(false);
    return;
  }
  ++rectChanges;
  TellGroup(gameObject());
  TellGroup(gameObject()->Parent());
  // The walk below goes over the whole subtree: it stales each kept rectangle there.
  const bool outer = forgetRects;
  forgetRects = true;
  SyncTree(true);
  forgetRects = outer;
}

void RectTransform::SyncTree(bool resized) {
  if (forgetRects) rectAt_ = 0;
  Sync();
  const GameObject* go = gameObject();
  for (size_t i = 0; i < go->ChildCount(); ++i) {
    GameObject* child = go->Child(i);
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    // A child stretched over this one changes size with it.
    const bool childResized = resized && Stretched(rt->anchorMin_, rt->anchorMax_);
    if (childResized) TellGroup(child);
    rt->SyncTree(childResized);
  }
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Sync();
  const bool changed = v != anchorMin_;
  anchorMin_ = v;
  Resized(changed);
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  const bool changed = v != anchorMax_;
  anchorMax_ = v;
  Resized(changed);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  const bool changed = min != anchorMin_ || max != anchorMax_;
  anchorMin_ = min;
  anchorMax_ = max;
  Resized(changed);
}

void RectTransform::SetPivot(Vec2 v) {
  Sync();
  const bool changed = v != pivot_;
  pivot_ = v;
  Resized(changed);
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  const bool changed = v != sizeDelta_;
  sizeDelta_ = v;
  Resized(changed);
}

Vec2 RectTransform::AnchoredPosition() {
  if (Canvas* c = RootCanvas()) c->RefreshLayout();
  Sync();
  const Vec3 p = gameObject()->LocalPosition();
  return {p.x - lastReference_.x, p.y - lastReference_.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (Canvas* c = RootCanvas()) c->RefreshLayout();
  Sync();
  GameObject* go = gameObject();
  if (DrivingCanvas(go) != nullptr) return;
  const Vec3 p = go->LocalPosition();
  go->SetLocalPosition({lastReference_.x + v.x, lastReference_.y + v.y, p.z});
}

Vec2 RectTransform::OffsetMin() { return AnchoredPosition() - Scale(sizeDelta_, pivot_); }

Vec2 RectTransform::OffsetMax() { return AnchoredPosition() + Scale(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - OffsetMin();
  const Vec2 pos = AnchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(pos + Scale(offset, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - OffsetMax();
  const Vec2 pos = AnchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(pos + Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(RectTransformAxis axis, float size) {
  const Vec2 ps = ParentSize();
  Vec2 d = sizeDelta_;
  if (axis == RectTransformAxis::Horizontal) {
    d.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  } else {
    d.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(d);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
  if (Canvas* c = RootCanvas()) c->RefreshLayout();
  Sync();
  const GameObject* go = gameObject();
  if (cornersAt_ == rectChanges && cornersMoves_ == go->Moves() && drivenBy_ == nullptr) return corners_;
  const engine::Rect r = Rect();
  corners_ = {go->TransformPoint({r.x, r.y, 0}), go->TransformPoint({r.x, r.y + r.height, 0}),
              go->TransformPoint({r.x + r.width, r.y + r.height, 0}), go->TransformPoint({r.x + r.width, r.y, 0})};
  // A kept position puts the object on the path of every move above it.
  (void)go->Position();
  cornersAt_ = rectChanges;
  cornersMoves_ = go->Moves();
  return corners_;
}

namespace {
engine::Rect Bounds(const std::array<Vec2, 4>& p) {
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& v : p) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

engine::Rect RectTransform::WorldRect() {
  const auto c = GetWorldCorners();
  return Bounds({c[0].XY(), c[1].XY(), c[2].XY(), c[3].XY()});
}

engine::Rect RectTransform::ScreenRect() {
  const auto c = GetWorldCorners();
  const Canvas* canvas = RootCanvas();
  if (canvas == nullptr) return Bounds({c[0].XY(), c[1].XY(), c[2].XY(), c[3].XY()});
  return Bounds({canvas->WorldToScreen(c[0]), canvas->WorldToScreen(c[1]), canvas->WorldToScreen(c[2]),
                 canvas->WorldToScreen(c[3])});
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) {
  Canvas* canvas = RootCanvas();
  if (canvas == nullptr) return false;
  canvas->RefreshLayout();
  Sync();
  local = gameObject()->InverseTransformPoint(canvas->ScreenToWorld(screen)).XY();
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
  Vec2 local;
  return ScreenPointToLocal(screen, local) && Rect().Contains(local);
}

}  // namespace engine
