#include "board/Wall.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/GameObject.h"

void Wall::Initialize() {
  BoardManager* board = BoardManager::main;
  Slot* own = board != nullptr ? board->GetSlot(x, y) : nullptr;
  Slot* other = board == nullptr ? nullptr : h ? board->GetSlot(x, y + 1) : board->GetSlot(x + 1, y);
  if (own == nullptr || other == nullptr) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  if (h) {
    other->SetWall(Side::Bottom);
    own->SetWall(Side::Top);
    // No diagonal link from the row above may cross the wall into (x, y).
    if (Slot* upLeft = board->GetSlot(x - 1, y + 1)) upLeft->SetWall(Side::BottomRight);
    if (Slot* upRight = board->GetSlot(x + 1, y + 1)) upRight->SetWall(Side::BottomLeft);
  } else {
    other->SetWall(Side::Left);
    own->SetWall(Side::Right);
    // No diagonal link from the column of x may cross the wall into (x + 1, y).
    if (Slot* up = board->GetSlot(x, y + 1)) up->SetWall(Side::BottomRight);
    if (Slot* down = board->GetSlot(x, y - 1)) down->SetWall(Side::TopRight);
  }
}
