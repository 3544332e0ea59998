#include "board/BoardManager.h"

#include <algorithm>

#include "board/BoardGrid.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/MapBoardData.h"
#include "board/MapData.h"
#include "board/ScoreManager.h"
#include "board/Slot.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/SimpleChip.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "foundation/Utils.h"

BoardManager* BoardManager::main = nullptr;

namespace {

SpawnStringBlockType Family(SpawnStringBlockType red, int colorId) {
  return static_cast<SpawnStringBlockType>(static_cast<int>(red) + colorId);
}

bool IsColor(int id) { return id >= 0 && id < 6; }

}  // namespace

BoardManager::BoardManager() { main = this; }

BoardManager::~BoardManager() {
  if (main == this) main = nullptr;
}

// --- queries

Slot* BoardManager::GetSlotByKey(int key) const {
  const auto it = slots.find(key);
  return it == slots.end() ? nullptr : it->second.Get();
}

Slot* BoardManager::GetSlot(int x, int y) const {
  // Checked before the key is made: x * 9 + y of an off-board position names another cell.
  if (!BoardGrid<bool>::Contains(x, y)) return nullptr;
  if (boardData != nullptr && !boardData->GetSlot(x, y)) return nullptr;
  return GetSlotByKey(x * MapData::MaxHeight + y);
}

Slot* BoardManager::GetNearSlot(int x, int y, Side side) const {
  if (side == Side::Null) return nullptr;
  return GetSlot(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side));
}

BlockInterface* BoardManager::GetBlock(int x, int y) const {
  Slot* cell = GetSlot(x, y);
  return cell != nullptr ? cell->GetBlock() : nullptr;
}

engine::Vec3 BoardManager::GetSlotPosition(int x, int y) const {
  const engine::GameObject* group = slotGroup.Get();
  const engine::Vec3 origin = group != nullptr ? group->Position() : engine::Vec3{};
  return origin + engine::Vec3{static_cast<float>(x - 4) * slotoffset, static_cast<float>(y - 4) * slotoffset, 0};
}

Slot* BoardManager::GetSlotFromSlotPosition(int x, int y) const {
  for (int gx = 0; gx < MapData::MaxWidth; ++gx)
    for (int gy = 0; gy < MapData::MaxHeight; ++gy)
      if (Slot* s = GetSlotByKey(gx * MapData::MaxHeight + gy); s != nullptr && s->x == x && s->y == y) return s;
  return nullptr;
}

Side BoardManager::GetGateDirection(int gateX, int gateY) const {
  const int height = boardData != nullptr ? boardData->height : MapData::MaxHeight;
  if (gateY == 0) return Side::Bottom;
  if (gateY == height - 1) return Side::Top;
  if (gateX == 0) return Side::Left;
  return Side::Right;
}

// --- crush service

bool BoardManager::SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                             int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId) {
  if (boardData != nullptr) {
    for (auto& area : boardData->listMovingSlot) area.CheckTriggerCrushSlot(x, y);
    for (auto& area : boardData->listRotationSlot) area.CheckTriggerCrushSlot(x, y);
  }
  Slot* cell = GetSlot(x, y);
  if (cell != nullptr) {
    if (!cell->canBeCrush) return false;
    if (BlockInterface* block = cell->GetBlock()) {
      if (block->blockType == IBlockType::ChocolateJail || block->blockType == IBlockType::GreenSlimeChild)
        radius = false;
    } else if (MapData* level = MapData::Main(); level != nullptr && level->target == GoalTarget::Jelly) {
      if (doPaintJelly) cell->PaintJelly(true);
    } else {
      // The computer never has the turn, so the rock candy is always crushed.
      cell->RockCandyCrush();
    }
  }
  if (includeCrushChip && cell != nullptr) {
    Chip* chip = cell->GetChip();
    if (chip != nullptr && !chip->IsMuteki()) {
      SetScore(x, y, scoreType, chip->id, addScoreBlockCount);
      if (chip->gameObject()->ActiveInHierarchy()) {
        // A line bomb hit along its own line fires across it.
        if (chip->chipType == ChipType::HBomb && (crushDir == Side::Right || crushDir == Side::Left))
          chip = AddPowerup(x, y, Powerup::ColorVBomb, -1);
        else if (chip->chipType == ChipType::VBomb && (crushDir == Side::Top || crushDir == Side::Bottom))
          chip = AddPowerup(x, y, Powerup::ColorHBomb, -1);
        if (chip != nullptr) chip->DestroyChip(fromCrushId, crushDir, false);
      }
    }
  }
  return BlockCrush(x, y, radius, fromCrushId, subId);
}

bool BoardManager::BlockCrush(int x, int y, bool radius, int fromCrushId, int subId) {
  Slot* cell = GetSlot(x, y);
  if (cell != nullptr && !cell->canBeCrush) return false;
  BlockInterface* block = cell != nullptr ? cell->GetBlock() : nullptr;
  if (block == nullptr && radius) {
    for (Side side : Utils::straightSides) {
      Slot* near = GetNearSlot(x, y, side);
      if (near == nullptr || !near->canBeCrush) continue;
      if (BlockInterface* b = near->GetBlock(); b != nullptr && b->CanBeCrushedByNearSlot())
        b->BlockCrush(fromCrushId, subId);
    }
  }
  if (block == nullptr) return false;
  const bool wasDestroying = block->destroying;
  block->BlockCrush(fromCrushId, subId);
  return !wasDestroying;
}

void BoardManager::SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount) {
  (void)colorId;  // the colour of the score popup
  GameMain* game = GameMain::main;
  if (game == nullptr || scoreType == ScoreType::None || GetSlot(x, y) == nullptr) return;
  int32_t points = ScoreManager::Instance()->GetScoreUnit(scoreType);
  if (addScoreBlockCount >= 1) points += addScoreBlockCount * ScoreManager::baseBlockScore;
  if (!game->isBonusTime) points *= std::max(1, game->ComboCount);
  game->SetScore(game->Score() + points);
}

// --- chip creation

Chip* BoardManager::SpawnChip(const std::string& poolName, int x, int y, engine::Vec3 position,
                              const std::string& objectName) {
  if (poolName.empty() || !PoolExtension::IsEnablePoolGameBlocks()) return nullptr;
  engine::GameObject* go = PoolExtension::PoolGameBlocks().Spawn(poolName);
  if (go == nullptr) return nullptr;
  Chip* chip = go->GetComponent<Chip>();
  if (chip == nullptr) {
    engine::Log::Warning("pooled object " + poolName + " carries no chip");
    PoolExtension::PoolGameBlocks().Despawn(go);
    return nullptr;
  }
  go->SetPosition(position);
  go->SetName(objectName);
  if (Slot* cell = GetSlot(x, y)) cell->SetChip(chip);
  return chip;
}

Chip* BoardManager::Special(Chip* chip, bool isCombination) {
  if (chip == nullptr) return nullptr;
  chip->ShowCreateEffect();
  if (isCombination) chip->SetMutekiTime(defaultMutekiTime);
  return chip;
}

Chip* BoardManager::GetNewSimpleChip(int x, int y, engine::Vec3 position, int id) {
  if (!IsColor(id)) return nullptr;
  return SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::SimpleBlockRed, id)), x, y, position,
                   "Chip_" + chipTypes[static_cast<size_t>(id)]);
}

Chip* BoardManager::GetNewSimpleChip(int x, int y, engine::Vec3 position) {
  if (boardData == nullptr) return nullptr;
  return GetNewSimpleChip(x, y, position, boardData->GetRandomChip());
}

Chip* BoardManager::GetNewPlusMoveChip(int x, int y, engine::Vec3 position, int id) {
  if (!IsColor(id)) return nullptr;
  Chip* chip = SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::PlusMoveChipRed, id)), x, y, position,
                         "PMChip_" + chipTypes[static_cast<size_t>(id)]);
  if (chip != nullptr) chip->ShowCreateEffect();
  return chip;
}

Chip* BoardManager::GetNewBomb(int x, int y, engine::Vec3 position, int id, bool isCombination) {
  if (!IsColor(id)) return nullptr;
  return Special(SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::BombRed, id)), x, y, position,
                           "Bomb_" + chipTypes[static_cast<size_t>(id)]),
                 isCombination);
}

Chip* BoardManager::GetNewColorHBomb(int x, int y, engine::Vec3 position, int id, bool isCombination) {
  if (!IsColor(id)) return nullptr;
  return Special(SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::HBombRed, id)), x, y, position,
                           "ColorHBomb" + chipTypes[static_cast<size_t>(id)]),
                 isCombination);
}

Chip* BoardManager::GetNewColorVBomb(int x, int y, engine::Vec3 position, int id, bool isCombination) {
  if (!IsColor(id)) return nullptr;
  return Special(SpawnChip(SpawnStringBlock::Get(Family(SpawnStringBlockType::VBombRed, id)), x, y, position,
                           "ColorVBomb" + chipTypes[static_cast<size_t>(id)]),
                 isCombination);
}

Chip* BoardManager::GetNewRainbowBomb(int x, int y, engine::Vec3 position, bool isCombination) {
  return Special(SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::RainbowBomb), x, y, position, "RainbowBomb"),
                 isCombination);
}

Chip* BoardManager::GetBringDownChip(int x, int y, engine::Vec3 position) {
  Chip* chip =
      SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::BringDownObjectBag), x, y, position, "BringDownObject");
  if (chip != nullptr && GameMain::main != nullptr) GameMain::main->createdBringDownCount += 1;
  return chip;
}

Chip* BoardManager::GetOreoCrackerChip(int x, int y, engine::Vec3 position) {
  Chip* chip = SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::OreoCracker), x, y, position, "Oreo");
  if (chip != nullptr && GameMain::main != nullptr) GameMain::main->createdBringDownCount += 1;
  return chip;
}

Chip* BoardManager::AddPowerup(int x, int y, Powerup p, int setChipId) {
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr) return nullptr;
  Chip* former = cell->GetChip();
  int colour = setChipId;
  if (colour == -1) colour = former != nullptr ? former->id : (boardData != nullptr ? boardData->GetRandomChip() : -1);
  if (former != nullptr && PoolExtension::IsEnablePoolGameBlocks() &&
      PoolExtension::PoolGameBlocks().IsSpawned(former->gameObject())) {
    // The cell lets the former chip go, so nothing is left linked to a pooled object.
    former->ParentRemove();
    PoolExtension::PoolGameBlocks().Despawn(former->gameObject());
  }
  const engine::Vec3 at = cell->gameObject()->Position();
  switch (p) {
    case Powerup::SimpleBomb: return GetNewBomb(x, y, at, colour, false);
    case Powerup::RainbowBomb: return GetNewRainbowBomb(x, y, at, false);
    case Powerup::ColorHBomb: return GetNewColorHBomb(x, y, at, colour, false);
    case Powerup::ColorVBomb: return GetNewColorVBomb(x, y, at, colour, false);
    case Powerup::ColorRandomLineBomb:
      switch (engine::Random::Gameplay().Range(0, 3)) {
        case 0: return GetNewColorHBomb(x, y, at, colour, false);
        case 1: return GetNewColorVBomb(x, y, at, colour, false);
        default: return former;
      }
    case Powerup::Plus5Move: return GetNewPlusMoveChip(x, y, at, colour);
    case Powerup::BringDownObject: return GetBringDownChip(x, y, at);
    case Powerup::Chameleon: {
      Chip* chip = GetNewSimpleChip(x, y, at, colour);
      if (auto* simple = dynamic_cast<SimpleChip*>(chip)) simple->SetPowerupChameleon();
      return chip;
    }
    case Powerup::OreoCracker: return GetOreoCrackerChip(x, y, at);
    default: return former;
  }
}

// --- goal layers

void BoardManager::GenerateMilkTileRow(int height) {
  if (height < 0 || height >= MapData::MaxHeight) return;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    if (Slot* cell = GetSlot(x, height)) cell->FillMilkTile();
}

void BoardManager::StartEffectPennivaleGateFillMilk(bool isEnterGate) {
  engine::GameObject* gate = isEnterGate ? objPennivaleGateEnter.Get() : objPennivaleGateExit.Get();
  if (gate == nullptr) return;
  if (!isEnterGate)
    if (engine::GameObject* arrow = objPennivaleGateExitArrow.Get()) engine::GameObject::Destroy(arrow);
  if (ContentAssistant::main == nullptr) return;
  engine::GameObject* flow = ContentAssistant::main->GetItem("Eff_PVmode_fillmilk");
  if (flow == nullptr) return;
  flow->SetParent(gate, false);
  flow->SetLocalPosition({});
  flow->SetLocalScale({1, 1, 1});
  flow->SetLocalEulerAngles({0, 0, isEnterGate ? 0.0f : 180.0f});
}
