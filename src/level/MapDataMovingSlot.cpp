/*
 * Tracks a sliding block during play: a crush inside the rectangle at its current end sets the
 * trigger, which stays set until a turn start or InitForGamePlay clears it.
 */
#include "level/MapDataMovingSlot.h"

#include "engine/Pools.h"
#include "engine/SpawnPool.h"

namespace {

// oy is the highest row, so height 3 needs an oy of at least 2: 2 - 3 + 1 = 0 fits, while oy 1
// gives -1 and fails.
bool AreaOnBoard(int ox, int oy, int width, int height) {
  return width >= 1 && height >= 1 && ox >= 0 && ox + width <= 9 && oy <= 8 && oy - height + 1 >= 0;
}

}  // namespace

bool MapDataMovingSlot::Contains(int x, int y) const {
  const int ox = moveReverse_ ? targetX : startX;
  const int oy = moveReverse_ ? targetY : startY;
  return x >= ox && x < ox + width && y > oy - height && y <= oy;
}

bool MapDataMovingSlot::IsOnBoard() const {
  return AreaOnBoard(startX, startY, width, height) && AreaOnBoard(targetX, targetY, width, height);
}

void MapDataMovingSlot::InitForGamePlay() {
  isTrigger = false;
  moveReverse_ = false;
  ClearEffects();
}

void MapDataMovingSlot::ClearEffects() {
  engine::SpawnPool* pool = engine::Pools::Find("GamePlaying");
  for (const auto& effect : listEffects) {
    // The weak reference may already be empty; such effects are skipped, and the list is emptied
    // either way.
    if (engine::GameObject* object = effect.Get(); object != nullptr && pool != nullptr) pool->Despawn(object);
  }
  listEffects.clear();
}

void MapDataMovingSlot::CheckTriggerCrushSlot(int x, int y) {
  if (Contains(x, y)) isTrigger = true;
}

std::string MapDataMovingSlot::GetJsonFormat() const {
  return std::to_string(startX) + std::to_string(startY) + std::to_string(targetX) +
         std::to_string(targetY) + ":" + std::to_string(width) + std::to_string(height);
}
