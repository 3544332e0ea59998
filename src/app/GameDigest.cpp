#include "app/GameDigest.h"

#include <cstdio>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/Dig.h"
#include "board/pieces/RockCandy.h"

namespace GameDigest {

uint64_t Fnv1a64(std::string_view bytes, uint64_t hash) {
  for (const char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string StateText() {
  const GameMain* game = GameMain::main;
  const BoardManager* board = BoardManager::main;
  if (game == nullptr || board == nullptr) return {};
  // Integers only: a float position would tie the digest to rounding.
  std::string text;
  const auto add = [&text](long long v) {
    text += std::to_string(v);
    text += ',';
  };
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      const Slot* cell = board->GetSlot(x, y);
      if (cell == nullptr) continue;
      add(x);
      add(y);
      const Chip* chip = cell->GetChip();
      add(chip != nullptr ? static_cast<int>(chip->chipType) : -1);
      add(chip != nullptr ? chip->id : -1);
      const BlockInterface* block = cell->GetBlock();
      add(block != nullptr ? static_cast<int>(block->blockType) : -1);
      int level = 0;
      if (const auto* crunky = dynamic_cast<const Crunky*>(block)) level = crunky->level;
      if (const auto* dig = dynamic_cast<const Dig*>(block)) level = dig->level;
      add(level);
      add(cell->IsPaintedJelly ? 1 : 0);
      add(cell->IsFilledMellith ? 1 : 0);
      const RockCandy* rock = cell->rockCandy.Get();
      add(rock != nullptr ? rock->Level() : 0);
      text += ';';
    }
  text += "|score ";
  add(game->Score());
  text += "moves ";
  add(game->MoveCount());
  text += "goals ";
  for (const int32_t left : game->countOfEachTargetCount) add(left);
  return text;
}

uint64_t State() { return Fnv1a64(StateText()); }

std::string Hex(uint64_t value) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace GameDigest
