#include "ui/UILevelBallList.h"

#include <string>

#include "data/ServerDataTable.h"
#include "engine/GameObject.h"

void UILevelBallList::onUpdateItem(int row) {
  gameObject()->SetName(std::to_string(row + 1));
  idx = row * static_cast<int>(levelBall.size());
  UpdateLevelBall(idx);
}

// The last row holds what is left past the last full one: the balls beyond
// the level limit are hidden, so a recycled row shows them again.
void UILevelBallList::UpdateLevelBall(int first) {
  for (size_t i = 0; i < levelBall.size(); ++i) {
    UILevelBall* ball = levelBall[i];
    if (ball == nullptr) continue;
    const int level = first + static_cast<int>(i) + 1;
    ball->gameObject()->SetActive(level <= ServerDataTable::MAX_LEVEL);
    ball->UpdateItem(level - 1);
  }
}
