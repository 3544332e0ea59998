#pragma once
// Layout groups place their object's direct children (anchored at the top
// left, as their RectTransforms then say) in a row, a column or a grid.
// Inactive children and those whose LayoutElement ignores layout are
// skipped.
//
// A group lays out again in its LateUpdate only when it was told of a
// change: a child added, removed, moved among its siblings, activated or
// deactivated, a child's rectangle or LayoutElement changed, the group's own
// rectangle changed, or SetDirty(). Changed settings (padding, spacing, ...)
// need SetDirty(). A frame without such a change costs the group a flag
// test. Child groups lay out first, so a list of growing rows settles in
// one frame.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {

class GameObject;
class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays out at the next late update (the group above, if any, visits it first).
  void SetDirty();
  bool IsDirty() const { return dirty_; }
  // Lays out now what is dirty here and in the groups below.
  void Rebuild();
  // Lays out now, dirty or not.
  void ForceRebuild();
  // The passes laid out so far.
  uint64_t Passes() const { return passes_; }

  // The size the children ask for, padding included.
  virtual Vec2 PreferredSize() = 0;

  void Awake() override;
  void OnEnable() override { SetDirty(); }
  void OnDestroy() override;
  void LateUpdate() override {
    if (dirty_ || dirtyBelow_) Rebuild();
  }

 protected:
  struct Child {
    GameObject* go;
    RectTransform* rt;
    Vec2 preferred;
    bool flexible;
  };
  // The children that take part, in sibling order (kept between calls).
  const std::vector<Child>& LayoutChildren();
  // Places a child's top-left corner at `topLeft` (from the group's top-left
  // corner, y downward) with this size.
  void Place(RectTransform* child, Vec2 topLeft, Vec2 size) const;
  Vec2 OwnSize() const;
  // Alignment shares: 0 left/top, 0.5 centre, 1 right/bottom.
  float AlignX() const;
  float AlignY() const;
  virtual void Layout() = 0;
  std::vector<float> sizes_;  // a pass's sizes along the axis, kept between passes

 private:
  bool dirty_ = false;  // set by OnEnable
  bool dirtyBelow_ = false;  // a group on a child is dirty
  uint64_t passes_ = 0;
  std::vector<Child> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vec2 PreferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Layout() override;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
