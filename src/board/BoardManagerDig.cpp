// The digging scroll of BoardManager: one line at a time the whole board
// moves a pitch along the level's digging direction, the far line slides off
// and goes, and a line of the level's digging grid comes in on the near edge.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SimpleChip.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"


namespace {

float MovingTime() {
  return GameMain::main != nullptr ? GameMain::main->movingSlotTime : BoardManager::MOVING_SLOT_TIME;
}

engine::Ease MovingEase() {
  return GameMain::main != nullptr ? GameMain::main->movingSlotEase : engine::Ease::Linear;
}

int2 Delta() {
  const MapData* level = MapData::Main();
  return level != nullptr ? level->GetDiggingDirectionXYDelta() : int2{};
}

bool IsDigBlock(IBlockType kind) {
  const int k = static_cast<int>(kind);
  return (k >= static_cast<int>(IBlockType::Digging_HP1) && k <= static_cast<int>(IBlockType::Digging_HP3_Bomb3)) ||
         (k >= static_cast<int>(IBlockType::Digging_HP1_Treasure_G1) &&
          k <= static_cast<int>(IBlockType::Digging_HP3_Treasure_G3));
}

// Every grid position once, in an order where a cell always moves on before
// the one behind it moves into its place: the far line first.
std::vector<int2> VisitOrder(int direction) {
  std::vector<int2> order;
  order.reserve(MapData::MaxWidth * MapData::MaxHeight);
  if (direction == 3) {
    for (int x = MapData::MaxWidth - 1; x >= 0; --x)
      for (int y = 0; y < MapData::MaxHeight; ++y) order.push_back({x, y});
  } else if (direction == 1) {
    for (int x = 0; x < MapData::MaxWidth; ++x)
      for (int y = MapData::MaxHeight - 1; y >= 0; --y) order.push_back({x, y});
  } else {
    for (int x = 0; x < MapData::MaxWidth; ++x)
      for (int y = 0; y < MapData::MaxHeight; ++y) order.push_back({x, y});
  }
  return order;
}

// Hands every pooled object under `root` back to the pool it came from; an
// object of no pool is looked into, as it may carry pooled ones.
void ReturnPooled(engine::GameObject* root) {
  static const char* const kPools[] = {"Blocks", "GameEffect", "GamePlaying"};
  std::vector<engine::GameObject*> children;
  for (size_t i = 0; i < root->ChildCount(); ++i) children.push_back(root->Child(i));
  for (engine::GameObject* child : children) {
    engine::SpawnPool* owner = nullptr;
    for (const char* name : kPools)
      if (engine::SpawnPool* pool = engine::Pools::Find(name); pool != nullptr && pool->IsSpawned(child)) owner = pool;
    if (owner != nullptr)
      owner->Despawn(child);
    else
      ReturnPooled(child);
  }
}

}  // namespace

engine::Routine BoardManager::ProcessDigMoveNextLine() {
  if (isProcessDigBoard) co_return;
  co_await engine::NextFrame{};
  // A line asked for in the same frame as another finds that one moving.
  if (isProcessDigBoard) co_return;
  MapData* level = MapData::Main();
  if (level == nullptr) co_return;
  level->DigAddUpLineDataIndex();
  if (DigCheckLineDataIndexEnd()) co_return;
  if (subBoardHooks.enableGameCameraMasking) subBoardHooks.enableGameCameraMasking(SubBoardHooks::kMaskDigging);
  co_await ProcessDigBoard();
  if (GameMain* game = GameMain::main; game != nullptr && game->CheckDiggingCondition())
    co_await ProcessDigMoveNextLine();
}

engine::Routine BoardManager::ProcessDigBoard() {
  isProcessDigBoard = true;
  SoundSFX::Play(SFXIndex::DigLine);
  const MapData* level = MapData::Main();
  const int2 d = Delta();
  // A direction the level does not know moves nothing.
  if (level != nullptr && (d.x != 0 || d.y != 0))
    for (const int2 at : VisitOrder(level->diggingScrollDirection)) DigExecuteForLoopContents(at.x, at.y);
  co_await engine::WaitSeconds{MovingTime()};
  if (subBoardHooks.disableGameCameraMasking) subBoardHooks.disableGameCameraMasking();
  isProcessDigBoard = false;
}

void BoardManager::DigExecuteForLoopContents(int x, int y) {
  const MapData* level = MapData::Main();
  if (level == nullptr) return;
  const int2 d = Delta();
  if (!BoardGrid<bool>::Contains(x + d.x, y + d.y)) {
    StartRoutine(ProcessDigDestroySlot(x, y));
    return;
  }
  MoveSlot(x, y, x + d.x, y + d.y, MovingTime(), MovingEase());
  if (!level->DigCheckLastLine(x, y)) return;
  const int2 dig = level->TransformXYConsiderCurrentLineDataIndex(x, y);
  Slot* cell = DigCreateSlot(x, y, dig);
  // Only a cell made here takes the line's pieces.
  if (cell == nullptr) return;
  DigCreateBlock(x, y, dig);
  DigCreateChip(x, y, dig);
  DigCreatePowerups(x, y, dig);
  RefreshNearSlots();
  engine::Tweens::Move(cell->gameObject(), GetSlotPosition(x, y), MovingTime()).SetEase(MovingEase());
}

Slot* BoardManager::DigCreateSlot(int x, int y, int2 dig) {
  const MapData* level = MapData::Main();
  engine::GameObject* group = slotGroup.Get();
  if (level == nullptr || group == nullptr || boardData == nullptr || ContentAssistant::main == nullptr) return nullptr;
  if (boardData->GetSlot(x, y)) return nullptr;
  engine::GameObject* item = ContentAssistant::main->GetItem("SlotEmpty");
  if (item == nullptr) return nullptr;
  Slot* cell = item->GetComponent<Slot>();
  if (cell == nullptr) {
    engine::GameObject::Destroy(item);
    return nullptr;
  }
  const int2 d = Delta();
  item->SetName("Slot_" + std::to_string(x) + "x" + std::to_string(y));
  item->SetParent(group, false);
  // One pitch outside the board, from where it slides in.
  item->SetLocalPosition(
      {static_cast<float>(x - d.x - 4) * slotoffset, static_cast<float>(y - d.y - 4) * slotoffset, 0});
  cell->x = x;
  cell->y = y;
  cell->SetSlotBackground(((dig.x + dig.y) % 2 + 2) % 2);
  boardData->rockCandyTile.At(x, y) = level->rockCandyTileDig.Get(dig.x, dig.y, 0);
  boardData->dropDirection.At(x, y) = level->dropDirectionDig.Get(dig.x, dig.y, DropDirection::Down);
  boardData->dropLock.At(x, y) = level->dropLockDig.Get(dig.x, dig.y, false);
  if (boardData->rockCandyTile.At(x, y) > 0) cell->GenerateRockCandy(boardData->rockCandyTile.At(x, y));
  cell->SetDropDirection(boardData->dropDirection.At(x, y));
  cell->SetDropLock(boardData->dropLock.At(x, y));
  ReorderSlot(*cell);
  cell->Initialize();
  boardData->slots.At(x, y) = true;
  slots[x * MapData::MaxHeight + y] = cell;
  return cell;
}

void BoardManager::DigCreateBlock(int x, int y, int2 dig) {
  const MapData* level = MapData::Main();
  if (level == nullptr || boardData == nullptr || GetSlot(x, y) == nullptr) return;
  const IBlockType kind = level->blocksDig.Get(dig.x, dig.y, IBlockType::None);
  if (kind == IBlockType::None) return;
  // The model follows the board, so that later cell moves carry the kind.
  boardData->blocks.At(x, y) = kind;
  CompatibleCreateBlock(x, y, kind, level->param1Dig.Get(dig.x, dig.y, 0), level->param2Dig.Get(dig.x, dig.y, 0));
}

void BoardManager::DigCreateChip(int x, int y, int2 dig) {
  MapData* level = MapData::Main();
  Slot* cell = GetSlot(x, y);
  if (level == nullptr || boardData == nullptr || !level->chipsDig.Contains(dig.x, dig.y)) return;
  const IBlockType kind = level->blocksDig.Get(dig.x, dig.y, IBlockType::None);
  const bool holdsChip = MapData::IsBlockTypeIncludingChip(kind);
  const bool blockWithoutChip = kind != IBlockType::None && !holdsChip;
  int& code = level->chipsDig.At(dig.x, dig.y);
  if (cell == nullptr || blockWithoutChip)
    code = -1;
  else if (holdsChip && code == -1)
    code = 0;
  const int c = level->GetChipDig(dig.x, dig.y);
  if (cell == nullptr || c < 0 || c == 9 || c == 10 || blockWithoutChip) return;
  // The line's colour codes are not used: every new chip comes from the bag.
  Chip* chip = GetNewSimpleChip(x, y, cell->gameObject()->Position(), boardData->GetRandomChip());
  if (auto* simple = dynamic_cast<SimpleChip*>(chip)) simple->AttachOCCToken();
}

void BoardManager::DigCreatePowerups(int x, int y, int2 dig) {
  const MapData* level = MapData::Main();
  if (level == nullptr || GetSlot(x, y) == nullptr) return;
  const Powerup kind = level->powerUpsDig.Get(dig.x, dig.y, Powerup::None);
  if (static_cast<int>(kind) > 0) AddPowerup(x, y, kind, -1);
}

engine::Routine BoardManager::ProcessDigDestroySlot(int x, int y) {
  const int2 d = Delta();
  const engine::WeakRef<Slot> from(GetSlot(x, y));
  // The cell that moves into this place.
  const engine::WeakRef<Slot> to(GetSlot(x - d.x, y - d.y));
  DigDestroySlotData(x, y);
  const float time = MovingTime();
  if (Slot* cell = from.Get()) {
    // Off the board its chip must not fall back in over the links it still holds.
    if (SlotGravity* gravity = cell->gameObject()->GetComponent<SlotGravity>()) gravity->SetEnabled(false);
    engine::Tweens::Move(cell->gameObject(), GetSlotPosition(x + d.x, y + d.y), time).SetEase(MovingEase());
  }
  co_await engine::WaitSeconds{time};
  DigDestroySlot(from.Get(), to.Get(), x, y);
}

void BoardManager::DigDestroySlotData(int x, int y) {
  if (!BoardGrid<bool>::Contains(x, y)) return;
  slots.erase(x * MapData::MaxHeight + y);
  if (boardData == nullptr) return;
  boardData->slots.At(x, y) = false;
  // A place without a cell holds no chip (-1, not the first colour).
  boardData->chips.At(x, y) = -1;
  boardData->blocks.At(x, y) = IBlockType::None;
  boardData->tunnel.At(x, y) = 0;
}

void BoardManager::DigDestroySlot(Slot* from, Slot* to, int x, int y) {
  if (from == nullptr) return;
  // The refill source stays on the edge line: the cell that took the place takes it on.
  const BoardPosition key(x, y);
  if (to != nullptr && from->gameObject()->GetComponent<SlotGenerator>() != nullptr &&
      to->gameObject()->GetComponent<SlotGenerator>() == nullptr &&
      (dicGeneratorDrop.contains(key) || dicGeneratorSpecialDrop.contains(key)))
    to->gameObject()->AddComponent<SlotGenerator>();
  // Gone even with no cell behind it: left standing, it would sit off the
  // board for the rest of the level.
  if (Chip* chip = from->GetChip()) chip->ParentRemove();
  ReturnPooled(from->gameObject());
  from->gameObject()->SetActive(false);
  engine::GameObject::Destroy(from->gameObject());
}

int BoardManager::SearchHighestDigBlock() const {
  const MapData* level = MapData::Main();
  const int direction = level != nullptr ? level->diggingScrollDirection : 0;
  if (direction < 1 || direction > 4) return 0;
  int lowX = MapData::MaxWidth, highX = -1, lowY = MapData::MaxHeight, highY = -1;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      const BlockInterface* block = GetBlock(x, y);
      if (block == nullptr || !IsDigBlock(block->blockType)) continue;
      lowX = std::min(lowX, x);
      highX = std::max(highX, x);
      lowY = std::min(lowY, y);
      highY = std::max(highY, y);
    }
  if (highX < 0) return 0;
  switch (direction) {
    case 1: return highY;
    case 2: return MapData::MaxHeight - 1 - lowY;
    case 3: return highX;
    default: return MapData::MaxWidth - 1 - lowX;
  }
}

bool BoardManager::DigCheckLineDataIndexEnd() const {
  const MapData* level = MapData::Main();
  if (level == nullptr) return false;
  switch (level->diggingScrollDirection) {
    case 1:
    case 2: return level->heightDig < level->currentLineDataIndex;
    case 3:
    case 4: return level->widthDig < level->currentLineDataIndex;
    default: return false;
  }
}
