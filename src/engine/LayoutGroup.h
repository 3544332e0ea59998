#pragma once
// Layout groups place their object's direct children (anchored at the top
// left, as their RectTransforms then say) in a row, a column or a grid.
// Inactive children and those whose LayoutElement ignores layout are
// skipped.
//
// A group lays out again in its LateUpdate when it is dirty: when its own
// size, or the set, order, activity or size of its children changed since
// its last pass (a short compare of the children; no layout work when
// nothing changed), or after SetDirty(). Changed settings (padding,
// spacing, ...) need SetDirty(). Child groups lay out first, so a list of
// growing rows settles in one frame.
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

  void SetDirty() { dirty_ = true; }
  // Lays out now when dirty (or anything changed).
  void Rebuild();
  // Lays out now, dirty or not.
  void ForceRebuild();

  // The size the children ask for, padding included.
  virtual Vec2 PreferredSize() = 0;

  void OnEnable() override { dirty_ = true; }
  void LateUpdate() override { Rebuild(); }

 protected:
  struct Child {
    GameObject* go;
    RectTransform* rt;
    Vec2 preferred;
    bool flexible;
  };
  // The children that take part, in sibling order.
  std::vector<Child> LayoutChildren() const;
  // Places a child's top-left corner at `topLeft` (from the group's top-left
  // corner, y downward) with this size.
  void Place(RectTransform* child, Vec2 topLeft, Vec2 size) const;
  Vec2 OwnSize() const;
  // Alignment shares: 0 left/top, 0.5 centre, 1 right/bottom.
  float AlignX() const;
  float AlignY() const;
  virtual void Layout() = 0;

 private:
  std::vector<double> Signature() const;
  bool dirty_ = true;
  std::vector<double> signature_;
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
