/*
 * Keeps a pool of row views and works out which rows the viewport needs. LateUpdate watches the
 * content and the viewport and calls Relayout when the scroll position or the view height changed;
 * SetTotalItemCount and Refresh call it directly. Relayout splits the pool into views to keep and
 * spare ones, and Place puts a view at a row and tells its items. An index of -1 marks a view that
 * is idle or must be told its row again.
 */
#include "engine/RecyclingScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingScrollList::Scroll() const { return gameObject()->GetComponent<ScrollRect>(); }

void RecyclingScrollList::SetTotalItemCount(int count) {
  total_ = std::max(0, count);
  for (Row& row : views_) row.index = -1;  // every row is told again
  Relayout();
}

void RecyclingScrollList::Refresh() {
  for (Row& row : views_) row.index = -1;
  Relayout();
}

// The row.index >= 0 test keeps a query for -1 from matching an idle view.
GameObject* RecyclingScrollList::ViewFor(int index) const {
  for (const Row& row : views_)
    if (row.index == index && row.index >= 0) return row.view.Get();
  return nullptr;
}

void RecyclingScrollList::Place(Row& row, int index) {
  GameObject* view = row.view.Get();
  if (view == nullptr) return;
  RectTransform* rect = RectTransform::Of(view);
  // Stretched along the content's top edge with a top pivot, a width delta of 0 means the
  // content's full width; with itemHeight 100, row 3 sits at y = -300.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, itemHeight});
  rect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(index)});
  // A view that keeps its row is only repositioned. The index is stored before the callbacks, so
  // ViewFor already finds this view from inside onUpdateItem.
  if (row.index == index) return;
  row.index = index;
  view->SetActive(true);
  for (IRecyclingListItem* item : view->GetComponents<IRecyclingListItem>()) item->onUpdateItem(index);
}

void RecyclingScrollList::Relayout() {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
  if (content == nullptr || itemHeight <= 0) return;
  const float height = itemHeight * static_cast<float>(total_);
  if (content->SizeDelta().y != height) content->SetSizeDelta({content->SizeDelta().x, height});
  RectTransform* view = scroll->viewport.Get() != nullptr ? scroll->viewport.Get() : RectTransform::Of(gameObject());
  const float viewHeight = view->Rect().height;
  const float y = content->AnchoredPosition().y;
  lastY_ = y;
  lastHeight_ = viewHeight;
  const int first = std::clamp(static_cast<int>(std::floor(y / itemHeight)), 0, std::max(0, total_ - 1));
  // One extra row covers a partly scrolled first row: with itemHeight 100, y 130 and a view height
  // of 250, first is 1 and wanted is 3 + 1, so rows 1 to 4 are shown if the list has that many.
  const int wanted = std::min(total_ - first, static_cast<int>(std::ceil(viewHeight / itemHeight)) + 1);
  const int last = first + std::max(0, wanted);  // exclusive
  // Views that still show a wanted row keep it; the others are free.
  std::vector<bool> shown(static_cast<size_t>(std::max(0, wanted)), false);
  std::vector<Row*> spare;
  // Views destroyed elsewhere go first, since erasing later would shift the rows that the spare
  // pointers refer to.
  std::erase_if(views_, [](const Row& row) { return row.view.Get() == nullptr; });
  for (Row& row : views_) {
    if (row.index >= first && row.index < last) {
      shown[static_cast<size_t>(row.index - first)] = true;
      Place(row, row.index);
    } else {
      spare.push_back(&row);
    }
  }
  // New views only once the spare ones are used up (the vector may grow).
  std::vector<int> missing;
  for (int i = first; i < last; ++i)
    if (!shown[static_cast<size_t>(i - first)]) missing.push_back(i);
  size_t next = 0;
  for (; next < missing.size() && next < spare.size(); ++next) Place(*spare[next], missing[next]);
  for (size_t i = next; i < spare.size(); ++i) {
    spare[i]->index = -1;
    if (GameObject* idle = spare[i]->view.Get()) idle->SetActive(false);
  }
  for (; next < missing.size() && makeItem; ++next) {
    GameObject* made = makeItem(content->gameObject());
    if (made == nullptr) break;
    views_.push_back({WeakRef<GameObject>(made), -1});
    Place(views_.back(), missing[next]);
  }
}

void RecyclingScrollList::LateUpdate() {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
  if (content == nullptr) return;
  RectTransform* view = scroll->viewport.Get() != nullptr ? scroll->viewport.Get() : RectTransform::Of(gameObject());
  if (looked_ && content->ChangeStamp() == lookedContent_ && view->ChangeStamp() == lookedView_) return;
  if (content->AnchoredPosition().y != lastY_ || view->Rect().height != lastHeight_) Relayout();
  looked_ = true;
  // Stamps are taken after Relayout, as its own rectangle changes would otherwise make the next
  // frame look again.
  lookedContent_ = content->ChangeStamp();
  lookedView_ = view->ChangeStamp();
}

}  // namespace engine
