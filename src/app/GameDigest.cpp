/*
 * Writes the level being played as one line of text and hashes it, so that two runs can be
 * compared by a single number. StateText walks the grid column by column and then adds score,
 * moves, goals and random sources; State hashes that text and Hex prints the result. The order and
 * number of the fields are part of the digest, so changing them changes the hash of the same game.
 */
#include "app/GameDigest.h"

#include <cstdio>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/MapData.h"
#include "board/Slot.h"
#include "board/SlotGenerator.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/CandyFactory.h"
#include "board/pieces/Chip.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/Dig.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/NumberChocolateChip.h"
#include "board/pieces/PastryBag.h"
#include "board/pieces/Ribbon.h"
#include "board/pieces/RockCandy.h"
#include "board/pieces/SpriteDrink.h"
#include "board/pieces/Yarn.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace GameDigest {
namespace {

// What is left of an obstacle's hits (or its count towards its next step);
// 0 for kinds that one hit takes.
int HitPoints(const BlockInterface* block) {
  // A kind not listed here falls through to 0, so a new obstacle that takes several hits needs its
  // own line, or its damage leaves the digest unchanged. A null block fails each cast and gives 0
  // too.
  if (const auto* b = dynamic_cast<const Crunky*>(block)) return b->level;
  if (const auto* b = dynamic_cast<const Dig*>(block)) return b->level;
  if (const auto* b = dynamic_cast<const SpriteDrink*>(block)) return b->Level;
  if (const auto* b = dynamic_cast<const Yarn*>(block)) return b->clothButtonLevel;
  if (const auto* b = dynamic_cast<const Ribbon*>(block)) return b->knotLevel;
  if (const auto* b = dynamic_cast<const NumberChocolateBlock*>(block)) return b->inOrder;
  if (const auto* b = dynamic_cast<const PastryBag*>(block)) return b->currentTurnCount;
  if (const auto* b = dynamic_cast<const CandyFactory*>(block)) return b->needCreateCandyCount;
  return 0;
}

}  // namespace

uint64_t Fnv1a64(std::string_view bytes, uint64_t hash) {
  for (const char c : bytes) {
    // The cast keeps a byte from 0x80 up from being sign-extended where char is signed, which
    // would flip the hash's upper bits. Passing an earlier result as `hash` continues it: "a" and
    // then "b" gives the hash of "ab".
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
  // The comma keeps neighbours apart: 1 and 23 would otherwise read like 12 and 3.
  const auto add = [&text](long long v) {
    text += std::to_string(v);
    text += ',';
  };
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      const Slot* cell = board->GetSlot(x, y);
      // Holes in the board write nothing, which is why each cell carries its own x and y.
      if (cell == nullptr) continue;
      add(x);
      add(y);
      const Chip* chip = cell->GetChip();
      // -1 marks an absence, apart from a kind or colour numbered 0. A bare cell at 2,3 without a
      // refill source reads "2,3,-1,-1,-1,0,0,0,0,0,-1,;".
      add(chip != nullptr ? static_cast<int>(chip->chipType) : -1);
      add(chip != nullptr ? chip->id : -1);
      const BlockInterface* block = cell->GetBlock();
      add(block != nullptr ? static_cast<int>(block->blockType) : -1);
      add(HitPoints(block));
      const auto* numbered = dynamic_cast<const NumberChocolateChip*>(chip);
      add(numbered != nullptr ? numbered->inOrder : 0);
      add(cell->IsPaintedJelly ? 1 : 0);
      add(cell->IsFilledMellith ? 1 : 0);
      const RockCandy* rock = cell->rockCandy.Get();
      add(rock != nullptr ? rock->Level() : 0);
      // A refill source's place in its scripted drop list.
      const auto* source = cell->gameObject()->GetComponent<SlotGenerator>();
      add(source != nullptr ? source->generatorDropIndex : -1);
      text += ';';
    }
  text += "|score ";
  add(game->Score());
  text += "moves ";
  add(game->MoveCount());
  text += "goals ";
  for (const int32_t left : game->countOfEachTargetCount) add(left);
  // The draws still to come.
  text += "random ";
  for (const engine::Random* source : {&engine::Random::Gameplay(), &engine::Random::Cosmetic()}) {
    text += std::to_string(source->StateWord()) + ',' + std::to_string(source->StreamWord()) + ',';
  }
  return text;
}

uint64_t State() { return Fnv1a64(StateText()); }

std::string Hex(uint64_t value) {
  // Sixteen digits and the closing zero; 255 gives 00000000000000ff.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace GameDigest
