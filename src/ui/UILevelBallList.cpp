#include "ui/UILevelBallList.h"

#include <string>

#include "engine/GameObject.h"

void UILevelBallList::onUpdateItem(int row) {
  gameObject()->SetName(std::to_string(row + 1));
  idx = row * static_cast<int>(levelBall.size());
  UpdateLevelBall(idx);
}

void UILevelBallList::UpdateLevelBall(int first) {
  for (size_t i = 0; i < levelBall.size(); ++i)
    if (levelBall[i] != nullptr) levelBall[i]->UpdateItem(first + static_cast<int>(i));
}
