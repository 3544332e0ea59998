#pragma once
// One row of the lobby's level list: five balls, filled by the recycling
// list for the row it shows; the last row may show fewer.
#include <vector>

#include "engine/Component.h"
#include "engine/RecyclingScrollList.h"
#include "ui/UILevelBall.h"

class UILevelBallList : public engine::Component, public engine::IRecyclingListItem {
 public:
  int idx = 0;  // level index (0-based) of the row's first ball
  std::vector<UILevelBall*> levelBall;

  void onUpdateItem(int row) override;
  // Shows the row's balls for levels idx + 1 onward.
  void UpdateLevelBall(int idx);
};
