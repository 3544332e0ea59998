#include "board/DropWall.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/GameObject.h"

void DropWall::Initialize() {
  BoardManager* board = BoardManager::main;
  Slot* own = board != nullptr ? board->GetSlot(x, y) : nullptr;
  Slot* other = board == nullptr ? nullptr : h ? board->GetSlot(x, y + 1) : board->GetSlot(x + 1, y);
  if (own == nullptr || other == nullptr) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  // Only the straight link is cut; the diagonals past the edge stay open.
  other->SetWall(h ? Side::Bottom : Side::Left);
  own->SetWall(h ? Side::Top : Side::Right);
}
