#pragma once
// Children in cells of one size, filled row by row from the top left. The
// number of columns is fixed, follows from a fixed number of rows, or is as
// many as fit the group's width (at least one).
#include "engine/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  Vec2 PreferredSize() override;

 protected:
  void Layout() override;

 private:
  int Columns(int count) const;
};

}  // namespace engine
