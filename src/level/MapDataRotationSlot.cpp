/*
 * Works out which cells a turning square covers, marks it triggered when one of them is crushed,
 * and removes its effects from the board.
 */
#include "level/MapDataRotationSlot.h"

#include "engine/Pools.h"
#include "engine/SpawnPool.h"

bool MapDataRotationSlot::Contains(int x, int y) const {
  // Size 3 at centre 4,4 covers 3 to 5 both ways; size 2 with isGrid gives Left 3 and Top 4, so 3
  // to 4.
  return x >= Left() && x < Left() + size && y > Top() - size && y <= Top();
}

bool MapDataRotationSlot::IsOnBoard() const {
  return size >= 1 && Left() >= 0 && Left() + size <= 9 && Top() <= 8 && Top() - size + 1 >= 0;
}

void MapDataRotationSlot::InitForGamePlay() {
  isTrigger = false;
  ClearEffects();
}

void MapDataRotationSlot::ClearEffects() {
  engine::SpawnPool* pool = engine::Pools::Find("GamePlaying");
  for (const auto& effect : listEffects) {
    if (engine::GameObject* object = effect.Get(); object != nullptr && pool != nullptr) pool->Despawn(object);
  }
  listEffects.clear();
}

void MapDataRotationSlot::CheckTriggerCrushSlot(int x, int y) {
  if (Contains(x, y)) isTrigger = true;
}

std::string MapDataRotationSlot::GetJsonFormat() const {
  return std::to_string(centerX) + std::to_string(centerY) + ":" + std::to_string(size) +
         (isClockwork ? "C" : "R");
}
