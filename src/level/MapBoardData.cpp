/*
 * Holds the work on one sub-board: writing it as row text, preparing it for play, drawing chip
 * colours and changing it in the editor. For play, InitForGamePlay turns the colour weights into a
 * bag with one entry per unit of weight, and FirstChipGeneration then draws from that bag for the
 * cells left open. Placed chips count colours from 1, with 0 for a random chip and -1 for none,
 * while the bag counts from 0; the last step of the first generation brings the chips to the bag's
 * numbering. The editor methods ignore or refuse cells off the board.
 */
#include "level/MapBoardData.h"

#include <algorithm>

#include "level/BoardCodeTable.h"
#include "level/LevelDataError.h"
#include "level/LevelText.h"
#include "level/LevelLimits.h"
#include "engine/Random.h"

namespace {

constexpr int kSize = 9;
constexpr int kDrawLimit = 100;  // draws per cell when choosing the starting colours
constexpr int kAddedColourWeight = 20;
constexpr int kAddedSpecialWeight = 30;

engine::Random& Draws() { return engine::Random::Gameplay(); }

}  // namespace

// ---------------------------------------------------------------- writers

std::string MapBoardData::GetSlotInfoJsonFormat(int x, int y, GoalTarget goalTarget) const {
  // The cell's text is its chip or block code, followed by further tokens joined with ":". Colour
  // 3 on a cell with a plain generator and jelly, falling down unlocked, gives "N3:G:J". A cell
  // off the board gives an empty text.
  if (!BoardGrid<bool>::Contains(x, y)) return {};
  const bool exists = slots.At(x, y);
  std::string out;
  const IBlockType block = blocks.At(x, y);
  // A ribbon has its own RBN token further down, so here it counts as no block and the chip code
  // stays.
  const bool hasBlock = block != IBlockType::None && block != IBlockType::Ribbon;
  if (!exists) {
    // A cell that does not exist can still carry the tile and wall tokens, which are written
    // outside the `exists` tests: "0:WH" is possible.
    out = "0";
  } else {
    const Powerup power = powerUps.At(x, y);
    const int colour = chips.At(x, y);
    if (power != Powerup::None) {
      out = BoardCodeTable::GetChipJsonFormat(BoardCodeTable::PowerupChip(power), colour);
    } else {
      // -1 is written as an empty cell, 0 as a random chip, and a colour such as 4 as "N4".
      out = colour == -1 ? "E" : colour == 0 ? "R" : "N" + std::to_string(colour);
    }
    if (block == IBlockType::PastryBag) {
      // The reader takes the bag's turn and count only from a token after the
      // chip, as the shipped levels write it.
      out = "R:" + BoardCodeTable::BlockCode(block) + "." + std::to_string(param1.At(x, y)) + "." +
            std::to_string(param2.At(x, y));
    } else if (hasBlock && BoardCodeTable::BlockLayer(block) == 1) {
      // A layer 1 block takes the place of the chip code, so the chip under it is not written. A
      // number chocolate adds its place in the order.
      out = BoardCodeTable::BlockCode(block);
      if (BoardCodeTable::IsNumberChocolate(block)) out += ":" + std::to_string(inOrder.At(x, y));
    }
  }
  auto add = [&out](const std::string& token) { out += ":" + token; };

  if (exists) {
    const BoardPosition p(x, y);
    // A cell gets one generator token: when it has both kinds of list, the special one decides.
    if (dicGeneratorSpecialDropBlock.contains(p)) {
      add("GS");
    } else if (dicGeneratorDropBlock.contains(p)) {
      add("G");
    }
    const bool locked = dropLock.At(x, y);
    switch (dropDirection.At(x, y)) {
      case DropDirection::Right: add(locked ? "DRL" : "DR"); break;
      case DropDirection::Up: add(locked ? "DUL" : "DU"); break;
      case DropDirection::Left: add(locked ? "DLL" : "DL"); break;
      // Falling down is the default and is written only when locked; a cell without a direction
      // token therefore falls down.
      default:
        if (locked) add("DDL");
        break;
    }
    // A layer 2 block shares the cell with a chip, so its code is added after the chip code
    // instead of replacing it. A block without a code is left out.
    if (hasBlock && BoardCodeTable::BlockLayer(block) == 2) {
      const std::string code = BoardCodeTable::BlockCode(block);
      if (!code.empty()) add(code);
    }
    // A size of 2 by 3 gives "RB23"; a width of 0 means that no figure starts here.
    if (const auto [w, h] = RescueSize(rescueGinerManSize.At(x, y)); w > 0) {
      add("RB" + std::to_string(w) + std::to_string(h));
    }
  }
  if (rockCandyTile.At(x, y) >= 1) add("B" + std::to_string(rockCandyTile.At(x, y)));
  if (jellyTile.At(x, y)) add("J");
  if (milkTile.At(x, y)) add("MK");
  if (exists) {
    // These marks are written only for the two goals named here. For another goal they are dropped
    // from the text even when the grids hold them, and a cell marked as both is written as BDS.
    if (goalTarget == GoalTarget::BringDown || goalTarget == GoalTarget::CollectCracker) {
      if (bringDownGenerator.At(x, y)) {
        add("BDS");
      } else if (bringDownGoal.At(x, y)) {
        add("BDE");
      }
    }
    if (const auto next = dicRailNextPosition.find(BoardPosition(x, y)); next != dicRailNextPosition.end()) {
      // A next cell of (4, 5) with image 7 gives "RAIL4507". The coordinates have no separator, so
      // each must be a single digit; the image is padded to two digits and left out when 0.
      std::string token = "RAIL" + std::to_string(next->second.x) + std::to_string(next->second.y);
      if (railImage.At(x, y) >= 1) token += LevelText::TwoDigits(railImage.At(x, y));
      add(token);
    }
    if (safeObsSlot.At(x, y)) add("SAFE");
    if (tunnel.At(x, y) >= 1) add("TN" + std::to_string(tunnel.At(x, y)));
    if (ribbon.At(x, y) >= 1) {
      // Ribbon 3 with knot 2 gives "RBN03.2"; without a knot it is "RBN03".
      std::string token = "RBN" + LevelText::TwoDigits(ribbon.At(x, y));
      if (knot.At(x, y) >= 1) token += "." + std::to_string(knot.At(x, y));
      add(token);
    }
    if (yarn.At(x, y)) {
      std::string token = "YARN";
      if (clothButton.At(x, y) >= 1) token += "." + std::to_string(clothButton.At(x, y));
      add(token);
    }
  }
  if (wallsH.At(x, y)) add("WH");
  if (wallsV.At(x, y)) add("WV");
  return out;
}

// Cells go row by row with x running fastest, so cell (x, y) is entry y * 9 + x: cell (2, 1) is
// entry 11, counted from 0.
std::string MapBoardData::GetBoardJsonFormat(GoalTarget goalTarget) const {
  std::vector<std::string> cells;
  cells.reserve(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) cells.push_back(GetSlotInfoJsonFormat(x, y, goalTarget));
  }
  return LevelText::Join(cells, ",");
}

// Entering at (0, 4) and leaving at (8, 4) gives "04:84". The digits stand without a separator, so
// this form holds only single-digit coordinates.
std::string MapBoardData::GetRoadJsonFormat() const {
  return std::to_string(gateEnterX) + std::to_string(gateEnterY) + ":" + std::to_string(gateExitX) +
         std::to_string(gateExitY);
}

std::string MapBoardData::GetMovingJsonFormat() const {
  std::vector<std::string> entries;
  for (const MapDataMovingSlot& slot : listMovingSlot) entries.push_back(slot.GetJsonFormat());
  return LevelText::Join(entries, ",");
}

std::string MapBoardData::GetRotaitonJsonFormat() const {
  std::vector<std::string> entries;
  for (const MapDataRotationSlot& slot : listRotationSlot) entries.push_back(slot.GetJsonFormat());
  return LevelText::Join(entries, ",");
}

std::string MapBoardData::GetDropBlockProbJsonFormat() const {
  std::vector<std::string> weights;
  for (int w : dropBlockProb) weights.push_back(std::to_string(w));
  return LevelText::Join(weights, ",");
}

std::string MapBoardData::GetGeneratorDropJsonFormat() const {
  std::vector<std::string> lists;
  for (const auto& [position, list] : dicGeneratorDropBlock) {
    // A list with nothing but random entries is left out here; its cell still shows the generator
    // through the G token.
    if (!list.IsAllRandomValue()) lists.push_back(list.GetJsonFormat());
  }
  return LevelText::Join(lists, ",");
}

std::string MapBoardData::GetGeneratorSpecialDropJsonFormat() const {
  std::string out;
  for (const auto& [position, list] : dicGeneratorSpecialDropBlock) out += list.GetJsonFormat() + ",";
  // Each list is followed by a comma, and the last one is taken off again.
  if (!out.empty()) out.pop_back();
  return out;
}

std::string MapBoardData::GetMapParamJsonFormat() const {
  // The tutorial needs both of its cells: a single coordinate of -1 leaves the whole text empty.
  if (tutorial1X == -1 || tutorial1Y == -1 || tutorial2X == -1 || tutorial2Y == -1) return {};
  return "Tutorial:" + std::to_string(tutorial1X) + "," + std::to_string(tutorial1Y) + "," +
         std::to_string(tutorial2X) + "," + std::to_string(tutorial2Y);
}

// ---------------------------------------------------------------- queries

// ---------------------------------------------------------------- play start

void MapBoardData::InitForGamePlay() {
  // The bag has to be filled before the first chips are drawn, because GetRandomChip throws on an
  // empty bag. The weights are read only here, so a later change to dropBlockProb does not reach
  // the bag by itself.
  chipCount = GetChipCount();
  GenerateRandomList(dropRandomChipColor, dropBlockProb);
  for (MapDataMovingSlot& slot : listMovingSlot) slot.InitForGamePlay();
  for (MapDataRotationSlot& slot : listRotationSlot) slot.InitForGamePlay();
}

void MapBoardData::FirstChipGeneration() {
  // Three passes in a fixed order: settle which cells hold no chip, a placed one or an open one;
  // draw the open ones; then shift the numbering. The draws compare with neighbours on every side,
  // so the first pass must be done for the whole board before them. The method is meant for a
  // fresh board: afterwards 0 is a real colour, and a second run would draw those cells again.
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      const IBlockType block = blocks.At(x, y);
      int& chip = chips.At(x, y);
      if (!slots.At(x, y)) {
        chip = -1;
        continue;
      }
      if (block != IBlockType::None) {
        // A block that is not on layer 2 leaves no room for a chip. Under a layer 2 block there is
        // a chip in any case, so an empty cell becomes a random one.
        if (!(BoardCodeTable::BlockLayer(block) == 2)) {
          chip = -1;
        } else if (chip == -1) {
          chip = 0;
        }
        // The first number chocolate of an order keeps its own colour in the chip, counted from 1
        // like a placed chip. This has to follow the test above, which may just have set the chip
        // to -1.
        if (BoardCodeTable::IsNumberChocolate(block) && inOrder.At(x, y) == 1) {
          chip = static_cast<int>(block) - static_cast<int>(IBlockType::NumberChocolate);
        }
      }
    }
  }
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      // Only open cells are drawn. Placed chips stay as they are, even where they already form a
      // match.
      if (chips.At(x, y) == 0) NewRandomChipFirstGeneration(x, y, true);
    }
  }
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      int& chip = chips.At(x, y);
      // Colour 1 becomes 0, as the bag counts. The values -1, 9 and 10 keep their number. Shifting
      // during the draws would mix both numberings in the match test.
      if (chip > 0 && chip != 9 && chip != 10) --chip;
    }
  }
}

void MapBoardData::NewRandomChipFirstGeneration(int x, int y, bool unmatching) {
  if (!BoardGrid<int>::Contains(x, y)) return;
  int& chip = chips.At(x, y);
  // The bag counts from 0 and the board still from 1 at this point, hence the added 1.
  chip = GetRandomChip() + 1;
  if (!unmatching) return;
  auto col = [this](int a, int b) { return GetChip(a, b); };
  // True when colour `c` at (x, y) would complete a line of three, with the cell at its end or in
  // its middle, or a two by two square. Cells not drawn yet hold 0 and so never equal a drawn
  // colour, which is at least 1.
  auto makesMatch = [&](int c) {
    return (c == col(x, y + 1) && c == col(x, y + 2)) ||                           // line up
           (c == col(x + 1, y) && c == col(x + 2, y)) ||                           // line right
           (c == col(x, y - 1) && c == col(x, y - 2)) ||                           // line down
           (c == col(x - 1, y) && c == col(x - 2, y)) ||                           // line left
           (c == col(x - 1, y) && c == col(x + 1, y)) ||                           // across
           (c == col(x, y - 1) && c == col(x, y + 1)) ||                           // through
           (c == col(x - 1, y + 1) && c == col(x, y + 1) && c == col(x - 1, y)) ||  // squares
           (c == col(x, y + 1) && c == col(x + 1, y + 1) && c == col(x + 1, y)) ||
           (c == col(x - 1, y) && c == col(x - 1, y - 1) && c == col(x, y - 1)) ||
           (c == col(x, y - 1) && c == col(x + 1, y - 1) && c == col(x + 1, y));
  };
  // Together with the draw above, a cell gets at most 100 draws. After that the last colour stays
  // although it matches; without the limit a bag of one colour could loop forever.
  for (int draws = 1; draws < kDrawLimit && makesMatch(chip); ++draws) chip = GetRandomChip() + 1;
}

// ---------------------------------------------------------------- colour draws

int MapBoardData::GetRandomChip() const {
  // Each bag entry is one unit of weight, so picking an entry evenly picks a colour by its weight.
  if (dropRandomChipColor.empty()) throw LevelDataError("the colour bag is empty (every colour weight is 0)");
  return dropRandomChipColor[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(dropRandomChipColor.size())))];
}

int MapBoardData::GetRandomChipExceptOneColor(int colour) const {
  if (dropRandomChipColor.empty()) throw LevelDataError("the colour bag is empty (every colour weight is 0)");
  // If the bag holds nothing but `colour`, the loop below would never end, so that colour is
  // returned after all. Callers cannot rely on getting a different one. `colour` counts from 0, as
  // the bag does.
  const bool other = std::any_of(dropRandomChipColor.begin(), dropRandomChipColor.end(),
                                 [colour](int c) { return c != colour; });
  if (!other) return colour;
  for (;;) {
    const int drawn = GetRandomChip();
    if (drawn != colour) return drawn;
  }
}

void MapBoardData::AddChipTypeInRandomList(std::map<BoardPosition, MapDataGeneratorSpecialDrop>* generators) {
  std::vector<int> missing;
  // The first half adds one colour the bag lacks, chosen evenly among the missing ones. It gets 20
  // entries: in a bag of 100 it is then drawn 20 times in 120, or one in six. A bag with all six
  // colours stays as it is.
  for (int c = 0; c < LevelLimits::MaxBlockColor; ++c) {
    if (std::find(dropRandomChipColor.begin(), dropRandomChipColor.end(), c) == dropRandomChipColor.end()) {
      missing.push_back(c);
    }
  }
  if (!missing.empty()) {
    const int added = missing[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(missing.size())))];
    dropRandomChipColor.insert(dropRandomChipColor.end(), kAddedColourWeight, added);
  }

  // Without generators only the bag changes.
  if (generators == nullptr || generators->empty()) return;
  std::vector<int> unused;
  // Generator entries count colours from 1, unlike the bag. A colour counts as carried when one
  // generator has it with a weight of at least 1.
  for (int c = 1; c <= LevelLimits::MaxBlockColor; ++c) {
    bool carried = false;
    for (const auto& [position, generator] : *generators) {
      for (const MapDataDropProbBlock& entry : generator.dropBlocks) {
        if (entry.prob >= 1 && entry.chipColor == c) carried = true;
      }
    }
    if (!carried) unused.push_back(c);
  }
  if (unused.empty()) return;
  // This is a draw of its own, so the generators may get another colour than the bag did.
  const int c = unused[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(unused.size())))];
  // Every generator gets the same colour, at place c - 1, and its total weight grows by the weight
  // of the new entry.
  for (auto& [position, generator] : *generators) {
    generator.totalProb += kAddedSpecialWeight;
    generator.dropBlocks[static_cast<std::size_t>(c - 1)] =
        MapDataDropProbBlock(ChipType::SimpleChip, c, kAddedSpecialWeight);
  }
}

void MapBoardData::GenerateRandomList(std::vector<int>& bag, const int* weights, std::size_t count) {
  // Weights 2, 0, 1 give the bag 0, 0, 2. Clearing first lets the bag be made again without piling
  // up, and a weight of 0 or less adds nothing.
  bag.clear();
  for (std::size_t i = 0; i < count; ++i) {
    if (weights[i] > 0) bag.insert(bag.end(), static_cast<std::size_t>(weights[i]), static_cast<int>(i));
  }
}

int MapBoardData::GetChipCount() const {
  // Counts the colours that can be drawn, not the entries of the bag: weights 2, 0, 1 give 2.
  return static_cast<int>(std::count_if(dropBlockProb.begin(), dropBlockProb.end(), [](int w) { return w > 0; }));
}

// ---------------------------------------------------------------- editor

void MapBoardData::SetChip(int x, int y, ChipType kind, int colour) {
  if (!BoardGrid<int>::Contains(x, y)) return;
  int& chip = chips.At(x, y);
  Powerup& power = powerUps.At(x, y);
  // Chip and power-up are set together so that neither keeps a value from the previous kind.
  // `colour` is used only by the kinds that have one, counted from 1. None leaves a random chip
  // (0), while Empty leaves no chip (-1).
  switch (kind) {
    case ChipType::None: chip = 0; power = Powerup::None; break;
    case ChipType::SimpleChip: chip = colour; power = Powerup::None; break;
    case ChipType::BringDown: chip = 0; power = Powerup::BringDownObject; break;
    case ChipType::SimpleBomb: chip = colour; power = Powerup::SimpleBomb; break;
    case ChipType::RainbowBomb: chip = 0; power = Powerup::RainbowBomb; break;
    case ChipType::HBomb: chip = colour; power = Powerup::ColorHBomb; break;
    case ChipType::VBomb: chip = colour; power = Powerup::ColorVBomb; break;
    case ChipType::CandyChip: chip = 0; power = Powerup::CandyChip; break;
    case ChipType::ChamelonChip: chip = 0; power = Powerup::Chameleon; break;
    case ChipType::OreoCracker: chip = 0; power = Powerup::OreoCracker; break;
    case ChipType::Empty: chip = -1; power = Powerup::None; break;
    default: break;
  }
  // A block that cannot share its cell with a chip gives way to the chip; a layer 2 block stays.
  // This also happens for a kind the switch does not handle.
  if (BoardCodeTable::BlockLayer(blocks.At(x, y)) != 2) blocks.At(x, y) = IBlockType::None;
}

void MapBoardData::SetBlock(int x, int y, IBlockType kind) {
  if (BoardGrid<int>::Contains(x, y)) blocks.At(x, y) = kind;
}

void MapBoardData::SetRescueBear(int x, int y, int w, int h) {
  // A width and height with no matching size store Null, which has the same effect as removing the
  // figure.
  if (BoardGrid<int>::Contains(x, y)) rescueGinerManSize.At(x, y) = RescueSizeOf(w, h);
}

void MapBoardData::RemoveRescueBear(int x, int y) {
  if (BoardGrid<int>::Contains(x, y)) rescueGinerManSize.At(x, y) = RescueGingerManSize::Null;
}

bool MapBoardData::SetRailNextPosition(int x, int y, int nx, int ny) {
  // Both ends must lie on the board, or nothing changes. The link and the `rail` mark are then set
  // together, and RemoveRail clears them together.
  if (!BoardGrid<int>::Contains(x, y) || !BoardGrid<int>::Contains(nx, ny)) return false;
  dicRailNextPosition.insert_or_assign(BoardPosition(x, y), BoardPosition(nx, ny));
  rail.At(x, y) = true;
  return true;
}

void MapBoardData::RemoveRail(int x, int y) {
  if (!BoardGrid<int>::Contains(x, y)) return;
  // Only the link leaving this cell goes; a link from another cell that leads here stays.
  dicRailNextPosition.erase(BoardPosition(x, y));
  rail.At(x, y) = false;
  railImage.At(x, y) = 0;
}

void MapBoardData::AddGeneratorDropList(BoardPosition p) {
  // An existing list is kept with its entries, so calling this again does no harm to it.
  if (BoardGrid<int>::Contains(p.x, p.y)) dicGeneratorDropBlock.try_emplace(p, p.x, p.y);
}

void MapBoardData::RemoveGeneratorDropList(BoardPosition p) { dicGeneratorDropBlock.erase(p); }

void MapBoardData::SetGeneratorDropBlock(BoardPosition p, int index, const std::string& code) {
  if (index < 0 || index >= LevelLimits::MaxDropList) return;
  AddGeneratorDropList(p);
  // The list is made on demand above, but not for a cell off the board; then there is nothing to
  // find and the call has no effect.
  const auto it = dicGeneratorDropBlock.find(p);
  if (it == dicGeneratorDropBlock.end()) return;
  // The editor's "RA" is the random entry, which names no chip.
  it->second.dropBlocks[static_cast<std::size_t>(index)] =
      code == "RA" ? MapDataDropBlock()
                   : MapDataDropBlock(BoardCodeTable::GetChipTypeFromString(code), BoardCodeTable::GetChipColorFromString(code));
}

void MapBoardData::AddGeneratorSpecialDropList(BoardPosition p) {
  if (BoardGrid<int>::Contains(p.x, p.y)) dicGeneratorSpecialDropBlock.try_emplace(p, p.x, p.y);
}

void MapBoardData::RemoveGeneratorSpecialDropList(BoardPosition p) { dicGeneratorSpecialDropBlock.erase(p); }

void MapBoardData::SetGeneratorSpecialDropBlock(BoardPosition p, int index, const std::string& code, int weight) {
  // Special lists have 27 places against the 7 of a plain list, so the two setters check different
  // limits.
  if (index < 0 || index >= LevelLimits::MaxDropProbList) return;
  AddGeneratorSpecialDropList(p);
  const auto it = dicGeneratorSpecialDropBlock.find(p);
  if (it == dicGeneratorSpecialDropBlock.end()) return;
  it->second.dropBlocks[static_cast<std::size_t>(index)] = MapDataDropProbBlock(
      BoardCodeTable::GetChipTypeFromString(code), BoardCodeTable::GetChipColorFromString(code), weight);
}

bool MapBoardData::AddRotationSlot(bool isGrid, int cx, int cy, int size, bool clockwise) {
  // The centre identifies a rotation slot: a second one with the same centre is refused, whatever
  // its size, and removal goes by the centre too.
  for (const MapDataRotationSlot& slot : listRotationSlot) {
    if (slot.centerX == cx && slot.centerY == cy) return false;
  }
  MapDataRotationSlot slot(isGrid, cx, cy, size, clockwise);
  // The slot is built first because it judges its own footprint; one that does not fit is dropped
  // and the list stays unchanged.
  if (!slot.IsOnBoard()) return false;
  listRotationSlot.push_back(std::move(slot));
  return true;
}

void MapBoardData::RemoveRotationSlot(int cx, int cy) {
  std::erase_if(listRotationSlot, [&](const MapDataRotationSlot& s) { return s.centerX == cx && s.centerY == cy; });
}

bool MapBoardData::AddMovingSlot(int sx, int sy, MovingDirection direction, int w, int h, int steps) {
  // The start cell identifies a moving slot, for adding as for removing.
  for (const MapDataMovingSlot& slot : listMovingSlot) {
    if (slot.startX == sx && slot.startY == sy) return false;
  }
  // The target is the start moved by `steps`, with y growing upwards: from (2, 3), 4 steps right
  // end at (6, 3) and 4 steps up at (2, 7). Any other direction leaves the target on the start.
  int tx = sx, ty = sy;
  switch (direction) {
    case MovingDirection::Right: tx = sx + steps; break;
    case MovingDirection::Up: ty = sy + steps; break;
    case MovingDirection::Left: tx = sx - steps; break;
    case MovingDirection::Down: ty = sy - steps; break;
    default: break;
  }
  MapDataMovingSlot slot(sx, sy, tx, ty, w, h);
  if (!slot.IsOnBoard()) return false;
  listMovingSlot.push_back(std::move(slot));
  return true;
}

void MapBoardData::RemoveMovingSlot(int sx, int sy) {
  std::erase_if(listMovingSlot, [&](const MapDataMovingSlot& s) { return s.startX == sx && s.startY == sy; });
}

// ---------------------------------------------------------------- rescue footprints

std::pair<int, int> MapBoardData::RescueSize(RescueGingerManSize size) {
  // Names are "Size{w}x{h}".
  const std::string name = BoardCodeTable::RescueGingerManSizeName(size);
  // "Size2x3" has its digits at places 4 and 6 and gives {2, 3}. A name of another form gives {0,
  // 0}, which the cell writer takes as no figure. Renaming the sizes would break this.
  if (name.size() != 7 || !name.starts_with("Size")) return {0, 0};
  return {name[4] - '0', name[6] - '0'};
}

RescueGingerManSize MapBoardData::RescueSizeOf(int w, int h) {
  // The bounds keep both numbers to one digit, as the names need. A pair within them that no size
  // is named after also becomes Null.
  if (w < 1 || w > 9 || h < 1 || h > 9) return RescueGingerManSize::Null;
  return BoardCodeTable::RescueGingerManSizeFromName("Size" + std::to_string(w) + "x" + std::to_string(h))
      .value_or(RescueGingerManSize::Null);
}
