/*
 * Places children in equal cells, filling one row before starting the next. Columns takes the
 * column count from the constraint or from the group's width, and both PreferredSize and Layout
 * cap it by the child count, so they agree on the rows. Layout then aligns the whole block inside
 * the padding.
 */
#include "engine/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count) const {
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return fixed;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (count + fixed - 1) / fixed);
    case Constraint::Flexible:
      break;
  }
  const float inner = OwnSize().x - padding.Horizontal();
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return std::max(1, count);
  // n cells have only n - 1 gaps, hence the extra spacing: an inner width of 320 with cells of 100
  // and gaps of 10 gives 330.001 / 110, so 3 columns. The 0.001 stops rounding from losing a
  // column that fits exactly.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)));
}

Vec2 GridLayoutGroup::PreferredSize() {
  const int count = static_cast<int>(LayoutChildren().size());
  const int cols = std::min(Columns(count), std::max(1, count));
  const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  auto extent = [](int n, float cell, float gap) { return n == 0 ? 0.0f : n * cell + (n - 1) * gap; };
  return {extent(count == 0 ? 0 : cols, cellSize.x, spacing.x) + padding.Horizontal(),
          extent(rows, cellSize.y, spacing.y) + padding.Vertical()};
}

void GridLayoutGroup::Layout() {
  const std::vector<Child>& children = LayoutChildren();
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const int cols = std::min(Columns(count), count);
  const int rows = (count + cols - 1) / cols;
  const Vec2 own = OwnSize();
  const float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  const float x0 = padding.left + (own.x - padding.Horizontal() - usedW) * AlignX();
  const float y0 = padding.top + (own.y - padding.Vertical() - usedH) * AlignY();
  for (int i = 0; i < count; ++i) {
    const int col = i % cols, row = i / cols;
    Place(children[static_cast<size_t>(i)].rt,
          {x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y)}, cellSize);
  }
}

}  // namespace engine
