/*
 * Marks layout groups dirty, carries the mark up the tree, and places children in rows or columns.
 * SetDirty flags the group itself and the groups above it; Rebuild follows those flags down, child
 * groups first, and ForceRebuild runs the pass itself. LayoutChildren refills one vector per
 * group, so the reference it returns describes the children only until the next call.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>

#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"

namespace engine {

// The first group to wake on an object is the registered one; a second does not replace it, and
// OnDestroy clears the registration only if it is its own.
void LayoutGroup::Awake() {
  if (gameObject()->OwnLayoutGroup() == nullptr) gameObject()->SetOwnLayoutGroup(this);
}

void LayoutGroup::OnDestroy() {
  if (gameObject()->OwnLayoutGroup() == this) gameObject()->SetOwnLayoutGroup(nullptr);
}

void LayoutGroup::SetDirty() {
  // Already dirty: the groups above were told (a pass also tells its own
  // group of the children it places).
  if (dirty_) return;
  dirty_ = true;
  // The groups above visit their child groups before laying out themselves.
  for (const GameObject* p = gameObject()->Parent(); p != nullptr; p = p->Parent()) {
    // The climb ends at a parent without a group, because Rebuild descends only from group to
    // direct child group. It also ends at a group already flagged, since the walk that flagged it
    // went on upward from there.
    LayoutGroup* up = p->OwnLayoutGroup();
    if (up == nullptr || up->dirtyBelow_) break;
    up->dirtyBelow_ = true;
  }
}

const std::vector<LayoutGroup::Child>& LayoutGroup::LayoutChildren() {
  children_.clear();
  GameObject* go = gameObject();
  for (size_t i = 0; i < go->ChildCount(); ++i) {
    GameObject* c = go->Child(i);
    if (!c->ActiveSelf() || c->IsDestroying()) continue;
    const LayoutElement* le = c->GetComponent<LayoutElement>();
    // A disabled element counts as absent: neither its sizes nor its ignore flag apply.
    if (le != nullptr && !le->Enabled()) le = nullptr;
    if (le != nullptr && le->IgnoreLayout()) continue;
    RectTransform* rt = RectTransform::Of(c);
    const engine::Rect r = rt->Rect();
    // Without an override the preferred size is the current one, which an earlier pass may have
    // written.
    Vec2 pref{r.width, r.height};
    if (le != nullptr && le->PreferredWidth() >= 0) pref.x = le->PreferredWidth();
    if (le != nullptr && le->PreferredHeight() >= 0) pref.y = le->PreferredHeight();
    children_.push_back({c, rt, pref, le != nullptr && le->Flexible()});
  }
  return children_;
}

void LayoutGroup::Place(RectTransform* child, Vec2 topLeft, Vec2 size) const {
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
  const Vec2 pivot = child->Pivot();
  // The pivot's y counts from the bottom and anchored y grows upward, hence 1 - pivot.y and the
  // minus sign. A 100 by 40 child with a centred pivot and its corner at (10, 20) gets the
  // position (60, -40).
  child->SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

Vec2 LayoutGroup::OwnSize() const {
  const engine::Rect r = RectTransform::Of(gameObject())->Rect();
  return {r.width, r.height};
}

// The alignment's value counts row by row, three to a row: value 5 gives column 2 and row 1, so
// AlignX is 1 and AlignY 0.5.
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }

void LayoutGroup::Rebuild() {
  if (!IsActiveAndEnabled()) return;
  // Rows that are groups themselves settle first.
  if (dirtyBelow_) {
    // Cleared before the descent, so that a mark set during it is kept.
    dirtyBelow_ = false;
    GameObject* go = gameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i)
      if (LayoutGroup* g = go->Child(i)->OwnLayoutGroup()) g->Rebuild();
  }
  // Tested after the child groups, since their rebuild can change their rectangles and so mark
  // this group dirty.
  if (dirty_) ForceRebuild();
}

void LayoutGroup::ForceRebuild() {
  // Set for a forced pass on a clean group too: SetDirty then returns at once while children are
  // placed, and does not flag the groups above.
  dirty_ = true;
  // The fitter runs before Layout, which reads the group's own size.
  if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->Enabled())
    fitter->Fit();
  Layout();
  // Placing the children told this group of their new rectangles: that is this pass.
  dirty_ = false;
  ++passes_;
}

// --- rows and columns

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  const std::vector<Child>& children = LayoutChildren();
  float along = 0, across = 0;
  for (const Child& c : children) {
    along += vertical_ ? c.preferred.y : c.preferred.x;
    across = std::max(across, vertical_ ? c.preferred.x : c.preferred.y);
  }
  // Two children of 30 and 50 with spacing 10 ask for 90. The guard keeps the unsigned size() - 1
  // from wrapping on an empty list.
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  const Vec2 p = vertical_ ? Vec2{across, along} : Vec2{along, across};
  return {p.x + padding.Horizontal(), p.y + padding.Vertical()};
}

void HorizontalOrVerticalLayoutGroup::Layout() {
  const std::vector<Child>& children = LayoutChildren();
  if (children.empty()) return;
  const Vec2 own = OwnSize();
  const Vec2 inner{own.x - padding.Horizontal(), own.y - padding.Vertical()};
  // Main axis m, cross axis x, in terms of the group's direction.
  const int m = vertical_ ? 1 : 0;
  auto get = [](Vec2 v, int axis) { return axis == 0 ? v.x : v.y; };
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  const float innerMain = get(inner, m), innerCross = get(inner, 1 - m);

  std::vector<float>& sizes = sizes_;
  sizes.clear();
  float total = spacing * static_cast<float>(children.size() - 1);
  int takers = 0;
  for (const Child& c : children) {
    sizes.push_back(get(c.preferred, m));
    total += sizes.back();
    if (expandMain || c.flexible) ++takers;
  }
  // Children that need more than the inner size leave no spare room: they keep their sizes and run
  // past the end.
  const float spare = std::max(0.0f, innerMain - total);
  // With 300 inside, children of 100 and 80 and spacing 20, the spare is 100. If both take a share
  // of 50, their slots are 150 and 130, and the second starts at 170.
  const float share = takers > 0 ? spare / static_cast<float>(takers) : 0;
  // With nobody to take the spare room, the alignment places the run.
  float at = takers > 0 ? 0 : spare * (vertical_ ? AlignY() : AlignX());
  const float crossAlign = vertical_ ? AlignX() : AlignY();
  for (size_t i = 0; i < children.size(); ++i) {
    const Child& c = children[i];
    const float slot = sizes[i] + (expandMain || c.flexible ? share : 0);
    // A child whose main size is not controlled keeps its preferred size and is aligned within its
    // larger slot.
    const float mainSize = controlMain ? slot : sizes[i];
    const float mainAt = at + (slot - mainSize) * (vertical_ ? AlignY() : AlignX());
    float crossSize = get(c.preferred, 1 - m);
    // Stretching across needs both flags; otherwise the child keeps its preferred cross size.
    if (controlCross && expandCross) crossSize = innerCross;
    const float crossAt = (innerCross - crossSize) * crossAlign;
    Vec2 topLeft = vertical_ ? Vec2{crossAt, mainAt} : Vec2{mainAt, crossAt};
    topLeft = {topLeft.x + padding.left, topLeft.y + padding.top};
    const Vec2 size = vertical_ ? Vec2{crossSize, mainSize} : Vec2{mainSize, crossSize};
    Place(c.rt, topLeft, size);
    at += slot + spacing;
  }
}

}  // namespace engine
