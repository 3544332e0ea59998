#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
// The anchors (normalised points of the parent's rectangle) give a
// reference area: a point when anchorMin == anchorMax, else a stretch. The
// element's size is the stretch's size plus sizeDelta; its pivot (normalised
// point of its own rectangle) sits at anchoredPosition from the reference
// point, which is the point of the anchor area at the pivot's proportions.
//
// The element's object keeps its ordinary transform: its local position is
// the pivot in the parent's space, so tweens that move the object move the
// element, and AnchoredPosition() reads them back. When the parent's
// rectangle changes (a new size, a new screen size) the element keeps its
// anchoredPosition and its local position follows.
//
// A root canvas drives its own rectangle (the screen or camera view in
// canvas units). An element whose parent has no RectTransform has a parent
// rectangle of zero size at the parent's origin.
//
// The rectangle and the world corners are kept until something they stand
// on changes: any element's anchors, pivot or size, a new parent, a canvas
// or element made or gone, a canvas's new size (seen at its RefreshLayout);
// the corners also until the object or one above it moves. A change of
// anchors, pivot or size tells the layout groups on the element and on its
// parent.
#include <array>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class GameObject;

enum class RectTransformAxis : int { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  // The element's RectTransform, added when missing.
  static RectTransform* Of(GameObject* go);

  Vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  // Both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 v);
  // Lower-left and upper-right corners relative to the anchor corners.
  Vec2 OffsetMin();
  void SetOffsetMin(Vec2 v);
  Vec2 OffsetMax();
  void SetOffsetMax(Vec2 v);
  // Sets sizeDelta so that the size along the axis becomes `size`.
  void SetSizeWithCurrentAnchors(RectTransformAxis axis, float size);

  // In the element's own space, with the pivot at the origin.
  engine::Rect Rect() const;
  // Corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> GetWorldCorners();
  // The axis-aligned bounds of the corners in world space and in screen pixels.
  engine::Rect WorldRect();
  engine::Rect ScreenRect();
  // The screen point (pixels) in the element's own space; false when the
  // element is on no canvas.
  bool ScreenPointToLocal(Vec2 screen, Vec2& local);
  bool ContainsScreenPoint(Vec2 screen);

  // The root canvas above (or on) this element; nullptr when none. Kept
  // until a new hit order (a canvas made or gone) or a move of the object
  // (a new parent above).
  Canvas* RootCanvas() const;

  // Moves this element and those below it after their parents' rectangles
  // changed. Canvases call it when their size changes.
  void Relayout();

  // Something that rectangles stand on changed: every kept one is stale.
  static void NoteRectChange();
  // Changes whenever this element may have moved or resized (any rectangle
  // change, a move of its object or one above); a component that follows
  // the element compares it to skip a frame in which nothing happened.
  struct Stamp {
    uint64_t rects = 0, moves = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp ChangeStamp() const;
  static void ResetClassState();

 private:
  engine::Rect WorkOutRect() const;
  Vec2 AnchorReference() const;
  Vec2 ParentSize() const;
  void Sync();
  // After a setter: `changed` when the value changed, which tells the groups.
  void Resized(bool changed);
  void SyncTree(bool resized);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The reference point the local position was last placed against, and
  // under which parent.
  Vec2 lastReference_{};
  uint64_t referenceParent_ = 0;
  bool referenceValid_ = false;
  // Kept answers and the change count they were worked out at.
  mutable Canvas* root_ = nullptr;
  mutable uint64_t rootOrder_ = ~uint64_t{0}, rootMoves_ = 0;
  mutable engine::Rect rect_{};
  mutable const Canvas* drivenBy_ = nullptr;
  mutable uint64_t rectAt_ = 0;
  uint64_t syncedAt_ = 0;
  std::array<Vec3, 4> corners_{};
  uint64_t cornersAt_ = 0;
  uint64_t cornersMoves_ = 0;
};

}  // namespace engine
