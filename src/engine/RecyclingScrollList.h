#pragma once
// A long vertical list over a ScrollRect that makes only the row views it
// can show (plus one) and hands them on as the content scrolls: a row view
// that leaves the view is placed at a row coming in and told its new index.
//
// The content is laid out from its top edge: row i sits i × itemHeight below
// it, and the content is as tall as all rows together. Each component of a
// row view that is an IRecyclingListItem hears onUpdateItem(i) when the view
// takes row i.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;
class ScrollRect;

class IRecyclingListItem {
 public:
  virtual ~IRecyclingListItem() = default;
  virtual void onUpdateItem(int index) = 0;
};

class RecyclingScrollList : public Component {
 public:
  // Makes one row view under the content (the list sets its rectangle).
  std::function<GameObject*(GameObject* content)> makeItem;
  float itemHeight = 100;

  void SetTotalItemCount(int count);
  int TotalItemCount() const { return total_; }
  // Lays the rows out for the content's place now (the list also does it
  // each late update when the content moved).
  void Relayout();
  // Tells every shown row its index again.
  void Refresh();
  // The view showing row `index`, or nullptr when that row is not made.
  GameObject* ViewFor(int index) const;
  size_t ViewCount() const { return views_.size(); }

  void LateUpdate() override;

 private:
  struct Row {
    WeakRef<GameObject> view;
    int index = -1;
  };
  ScrollRect* Scroll() const;
  void Place(Row& row, int index);

  std::vector<Row> views_;
  int total_ = 0;
  float lastY_ = 0;
  float lastHeight_ = -1;
  // The content and view as they stood at the last look: unchanged, no look.
  bool looked_ = false;
  RectTransform::Stamp lookedContent_, lookedView_;
};

}  // namespace engine
