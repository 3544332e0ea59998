// Cell moves of BoardManager: a cell slides to another grid position with its
// chip and obstacle, and the board links its neighbours and walls again.
#include <cmath>

#include "board/BoardManager.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/Wall.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

float BoardManager::MoveSlot(int fromX, int fromY, int targetX, int targetY, float movingTime,
                             engine::Ease easeType) {
  Slot* cell = GetSlot(fromX, fromY);
  if (cell == nullptr) return movingTime;
  // An area that reaches off the board keeps the cells that would leave it;
  // a cell never lands on another one, which would be lost under it.
  if (!BoardGrid<bool>::Contains(targetX, targetY)) return movingTime;
  if (slots.Get(targetX * MapData::MaxHeight + targetY) != nullptr) {
    engine::Log::Warning("a cell move from (" + std::to_string(fromX) + ", " + std::to_string(fromY) +
                                      ") finds (" + std::to_string(targetX) + ", " + std::to_string(targetY) +
                                      ") taken");
    return movingTime;
  }
  slots.erase(fromX * MapData::MaxHeight + fromY);
  slots[targetX * MapData::MaxHeight + targetY] = cell;
  if (boardData != nullptr) {
    MapBoardData& data = *boardData;
    data.slots.At(targetX, targetY) = true;
    data.slots.At(fromX, fromY) = false;
    data.chips.At(targetX, targetY) = data.chips.At(fromX, fromY);
    data.blocks.At(targetX, targetY) = data.blocks.At(fromX, fromY);
    data.tunnel.At(targetX, targetY) = data.tunnel.At(fromX, fromY);
    // A place without a cell holds no chip (-1, not the first colour).
    data.chips.At(fromX, fromY) = -1;
    data.blocks.At(fromX, fromY) = IBlockType::None;
    data.tunnel.At(fromX, fromY) = 0;
    data.safeObsSlot.At(targetX, targetY) = data.safeObsSlot.At(fromX, fromY);
  }
  cell->x = targetX;
  cell->y = targetY;
  ReorderSlot(*cell);
  engine::GameObject* go = cell->gameObject();
  const engine::Vec3 to = GetSlotPosition(targetX, targetY);
  const float pitches = (to - go->Position()).Length() / slotoffset;
  // The cube root makes long moves relatively quicker.
  const float t = std::cbrt(pitches) * movingTime;
  engine::Tweens::Move(go, to, t).SetEase(easeType);
  return t;
}

void BoardManager::ReorderSlot(Slot& cell) {
  const int key = cell.x * MapData::MaxHeight + cell.y;
  for (const auto& c : cell.gameObject()->Components()) {
    if (c->IsDestroying()) continue;
    const bool source = engine::As<SlotGenerator>(c.get()) != nullptr;
    c->SetUpdateOrder((source ? SlotGenerator::kUpdateOrderBase : kCellUpdateOrder) + key);
  }
}

void BoardManager::RefreshNearSlots() {
  for (auto& [key, ref] : slots)
    if (Slot* cell = ref.Get()) cell->RefreshNear();
  RefreshTunnelWall();
  for (const auto& item : listWall)
    if (engine::GameObject* go = item.Get(); go != nullptr && !go->IsDestroying())
      if (Wall* wall = go->GetComponent<Wall>()) wall->Initialize();
  SlotGravity::Reshading();
}

engine::Routine BoardManager::TweenScaleSlot(engine::GameObject* obj, engine::Ease easeType) {
  engine::WeakRef<engine::GameObject> pivot(obj);
  if (obj == nullptr) co_return;
  engine::Tweens::Scale(obj, 1.2f, 0.24).SetEase(easeType);
  co_await engine::WaitSeconds{0.24};
  co_await engine::WaitSeconds{0.5};
  if (engine::GameObject* go = pivot.Get()) {
    engine::Tweens::Scale(go, 1.0f, 0.24).SetEase(easeType);
    co_await engine::WaitSeconds{0.24};
  }
}
