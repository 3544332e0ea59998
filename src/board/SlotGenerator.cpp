/*
 * Refills an empty source cell with a chip placed one slotoffset outside it, on the side opposite
 * to its drop direction. Awake fixes that offset and the update order, and each Update runs
 * Generate. Generate first checks that the cell can take a chip, then serves a goal chip if one is
 * due, and otherwise uses the cell's weighted table if it has one or its scripted list if not.
 */
#include "board/SlotGenerator.h"

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

void SlotGenerator::Awake() {
  slot = gameObject()->GetComponent<Slot>();
  slotForChip = gameObject()->GetComponent<SlotForChip>();
  if (slot == nullptr) return;
  // The order is worked out once, so the cell's x and y must be set by now. With a MaxHeight of 9,
  // cell (2, 3) gets 1000 + 18 + 3 = 1021.
  SetUpdateOrder(kUpdateOrderBase + slot->x * MapData::MaxHeight + slot->y);
  slot->generator = true;
  const float p = BoardManager::slotoffset;
  switch (slot->DropDir()) {
    case DropDirection::Down: vCreateOffset = {0, p, 0}; break;
    case DropDirection::Right: vCreateOffset = {-p, 0, 0}; break;
    case DropDirection::Left: vCreateOffset = {p, 0, 0}; break;
    case DropDirection::Up: vCreateOffset = {0, -p, 0}; break;
    default: vCreateOffset = {}; break;
  }
}

// AddPowerup is not given a position, so its chip is moved to the creation point afterwards; null
// passes through.
Chip* SlotGenerator::Made(Chip* chip, engine::Vec3 at) {
  if (chip != nullptr) chip->gameObject()->SetPosition(at);
  return chip;
}

Chip* SlotGenerator::FromScriptedList(int x, int y, engine::Vec3 at) {
  BoardManager* board = BoardManager::main;
  // The index only rises, so each scripted entry is used once, and a spent list gives way to
  // simple chips for good.
  if (generatorDropIndex >= MapData::MaxDropList) return board->GetNewSimpleChip(x, y, at);
  const auto it = board->dicGeneratorDrop.find(BoardPosition(x, y));
  if (it == board->dicGeneratorDrop.end()) return nullptr;  // a moved board left no list here
  const MapDataDropBlock& entry = it->second.dropBlocks[static_cast<size_t>(generatorDropIndex)];
  generatorDropIndex += 1;
  // Colours in the list are 1-based with 0 meaning a random one: an entry of 3 gives colour 2.
  const int colour = entry.chipColor == 0 ? board->boardData->GetRandomChip() : entry.chipColor - 1;
  const Powerup kind = MapData::ChipTypeToPowerup(entry.chipType);
  if (kind != Powerup::None) return Made(board->AddPowerup(x, y, kind, colour), at);
  return board->GetNewSimpleChip(x, y, at, colour);
}

Chip* SlotGenerator::FromRoulette(int x, int y, engine::Vec3 at) {
  BoardManager* board = BoardManager::main;
  const MapDataGeneratorSpecialDrop& table = board->dicGeneratorSpecialDrop.at(BoardPosition(x, y));
  // A total of 0 or below (all weights 0, or a bad row) cannot be drawn from.
  if (table.totalProb <= 0 || GameMain::main->isGameResult) return board->GetNewSimpleChip(x, y, at);
  // The first entry whose running sum exceeds r wins. With weights 5, 0, 3 and a total of 8, r 4
  // picks the first and r 5 the third.
  const int r = engine::Random::Gameplay().Range(0, table.totalProb);
  int sum = 0;
  for (const MapDataDropProbBlock& entry : table.dropBlocks) {
    sum += entry.prob;
    if (sum <= r || entry.prob < 1) continue;
    const int colour = std::max(0, entry.chipColor - 1);
    const Powerup kind = MapData::ChipTypeToPowerup(entry.chipType);
    if (kind == Powerup::Chameleon) return board->GetNewSimpleChip(x, y, at);
    if (kind != Powerup::None) return Made(board->AddPowerup(x, y, kind, colour), at);
    return board->GetNewSimpleChip(x, y, at, colour);
  }
  // Reached when no running sum exceeds r, as when the weights add up to less than totalProb; the
  // cell then stays empty for a later attempt.
  return nullptr;
}

void SlotGenerator::Generate() {
  GameMain* game = GameMain::main;
  BoardManager* board = BoardManager::main;
  MapData* level = MapData::Main();
  if (game == nullptr || board == nullptr || board->boardData == nullptr || level == nullptr || slot == nullptr ||
      slotForChip == nullptr)
    return;
  // Shared by every source: cleared once per frame, by the first source to run.
  const int64_t frame = engine::Time::FrameCount();
  if (game->justGenerateFrame != frame) {
    game->justGenerateFrame = frame;
    game->isJustGenerateChip = false;
  }
  if (!game->CanIGravity() || slot->ChipHere() != nullptr || slot->GetBlock() != nullptr || slot->isPausingGravity)
    return;
  const int x = slot->x, y = slot->y;
  const engine::Vec3 at = slot->gameObject()->Position() + vCreateOffset;
  // Goal chips created less those already collected: 3 created, with 4 of a target of 5 remaining,
  // gives 3 + 4 - 5 = 2.
  const int onBoard = game->createdBringDownCount + game->targetBringDownRemainCount - game->targetBringDownCount;
  if (onBoard < level->keepShowBringDownObjectCount && game->createdBringDownCount < game->targetBringDownCount &&
      board->bringDownGenerator.Get(x, y, false)) {
    if (level->target == GoalTarget::BringDown) {
      board->GetBringDownChip(x, y, at);
      return;
    }
    if (level->target == GoalTarget::CollectCracker && game->canMakeOreoCracker) {
      board->GetOreoCrackerChip(x, y, at);
      return;
    }
  }
  if (board->dicGeneratorSpecialDrop.contains(BoardPosition(x, y)))
    FromRoulette(x, y, at);
  else
    FromScriptedList(x, y, at);
  board->SetChipPositionNextDownChip(x, y);
  game->isJustGenerateChip = true;
}
