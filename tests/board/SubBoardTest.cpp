/*
 * Reads level text into board data, writes it back and compares both, then drives the same data
 * through play and editor calls. A cell code goes through Read into the grids and maps of a
 * MapBoardData, and the Get...JsonFormat writers turn those back into text. The play tests first
 * call InitForGamePlay, then draw starting colours, trigger moving and rotating areas or look up
 * the digging grid. Colour draws share the generator engine::Random::Gameplay(), so tests that
 * depend on it seed it first. The digging test also replaces the global MapData::main.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "LevelTestBase.h"
#include "level/BoardCodeTable.h"
#include "level/LevelDataError.h"
#include "level/LevelRowMaker.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpawnPool.h"
#include "engine/Templates.h"

namespace {

class SubBoard : public LevelTest {
 protected:
  static MapBoardData Read(const std::string& boardData) { return MapBoardData(MapRow(1, 1, boardData)); }
};

using Check = std::function<void(const MapBoardData&, int, int)>;

// One cell code read at (4, 4), what it sets, and what the writer makes of it.
TEST_F(SubBoard, CellCodes) {
  // The target comes last and has a default, so a row names one only when the written text depends
  // on the goal.
  struct Case { const char* code; const char* written; Check check; GoalTarget target = GoalTarget::Score; };
  // The slot has to be there too: "E" gives colour -1 but is still a cell, unlike "0".
  auto chip = [](int colour, Powerup power = Powerup::None) -> Check {
    return [=](const MapBoardData& b, int x, int y) {
      EXPECT_TRUE(b.slots.At(x, y));
      EXPECT_EQ(b.chips.At(x, y), colour);
      EXPECT_EQ(b.powerUps.At(x, y), power);
    };
  };
  // Colour 0 is the random chip that a plain "R" gives, so a row that names no colour also checks
  // that the obstacle code left the chip alone.
  auto block = [](IBlockType kind, int colour = 0, int order = 0) -> Check {
    return [=](const MapBoardData& b, int x, int y) {
      EXPECT_EQ(b.blocks.At(x, y), kind);
      EXPECT_EQ(b.chips.At(x, y), colour);
      EXPECT_EQ(b.inOrder.At(x, y), order);
    };
  };
  // Takes a pointer to member, so one check serves any of the boolean grids.
  auto flag = [](MapBoardData::Flags MapBoardData::*grid) -> Check {
    return [=](const MapBoardData& b, int x, int y) { EXPECT_TRUE((b.*grid).At(x, y)); };
  };
  auto number = [](MapBoardData::Ints MapBoardData::*grid, int value) -> Check {
    return [=](const MapBoardData& b, int x, int y) { EXPECT_EQ((b.*grid).At(x, y), value); };
  };
  auto drop = [](DropDirection d, bool locked) -> Check {
    return [=](const MapBoardData& b, int x, int y) {
      EXPECT_EQ(b.dropDirection.At(x, y), d);
      EXPECT_EQ(b.dropLock.At(x, y), locked);
    };
  };
  auto rescue = [](RescueGingerManSize size) -> Check {
    return [=](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.rescueGinerManSize.At(x, y), size); };
  };
  // For a row where only the written text matters.
  const Check nothing = [](const MapBoardData&, int, int) {};
  // Once the cell is "0", the codes behind it are not taken: "0:J:G" must leave the jelly grid
  // false.
  const Check missing = [](const MapBoardData& b, int x, int y) {
    EXPECT_FALSE(b.slots.At(x, y));
    EXPECT_FALSE(b.jellyTile.At(x, y));
  };
  // In "RAIL5203" the first two digits are the next cell, (5, 2), and the last two the image, 03.
  const Check rail = [](const MapBoardData& b, int x, int y) {
    EXPECT_TRUE(b.rail.At(x, y));
    EXPECT_EQ(b.dicRailNextPosition.at(BoardPosition(x, y)), BoardPosition(5, 2));
    EXPECT_EQ(b.railImage.At(x, y), 3);
    EXPECT_TRUE(b.safeObsSlot.At(x, y));
  };
  // A generator is an entry in a map keyed by its cell, not a flag in a grid, and one cell may be
  // in both maps.
  const Check bothGenerators = [](const MapBoardData& b, int x, int y) {
    EXPECT_TRUE(b.dicGeneratorDropBlock.contains(BoardPosition(x, y)));
    EXPECT_TRUE(b.dicGeneratorSpecialDropBlock.contains(BoardPosition(x, y)));
  };
  // "O6.4.5" is kind 6 with parameters 4 and 5; a bare "O6" gives 0 for both and is written
  // "O6.0.0".
  const Check pastry = [](const MapBoardData& b, int x, int y) {
    EXPECT_EQ(b.blocks.At(x, y), IBlockType::PastryBag);
    EXPECT_EQ(b.param1.At(x, y), 4);
    EXPECT_EQ(b.param2.At(x, y), 5);
  };
  // In "RBN07.3" the two digits are the ribbon and the digit after the dot is the knot.
  const Check ribbonKnot = [](const MapBoardData& b, int x, int y) {
    EXPECT_EQ(b.ribbon.At(x, y), 7);
    EXPECT_EQ(b.knot.At(x, y), 3);
  };
  const Check yarnButton = [](const MapBoardData& b, int x, int y) {
    EXPECT_TRUE(b.yarn.At(x, y));
    EXPECT_EQ(b.clothButton.At(x, y), 4);
  };
  const Check jelly = flag(&MapBoardData::jellyTile);

  // Each row holds the text read, the text written and the check. The two texts differ where the
  // reader or writer normalises: "N0" and "N-1" are the random chip "R", and "N3X" loses its
  // unknown ending. Codes with a value out of range, such as "O99", "B3", "TNx" or "RB33", set
  // nothing. An unlocked downward drop is the default and is not written, while the locked "DDL"
  // is. The last row carries many codes at once and so pins the order in which the writer puts
  // them.
  const Case cases[] = {
      {"R", "R", chip(0)},
      {"E", "E", chip(-1)},
      {"0", "0", missing},
      {"0:J:G", "0", missing},
      {"N3", "N3", chip(3)},
      {"N0", "R", chip(0)},
      {"N-1", "R", chip(0)},
      {"N3X", "N3", chip(3)},
      {"N9", "N9", chip(9)},
      {"N2H", "N2H", chip(2, Powerup::ColorHBomb)},
      {"N5V", "N5V", chip(5, Powerup::ColorVBomb)},
      {"N1B", "N1B", chip(1, Powerup::SimpleBomb)},
      {"N0W", "N0W", chip(0, Powerup::RainbowBomb)},
      {"N0L", "N0L", chip(0, Powerup::CandyChip)},
      {"N0D", "N0D", chip(0, Powerup::BringDownObject)},
      {"N3D", "N0D", chip(3, Powerup::BringDownObject)},  // the bring-down code carries no colour
      {"N0R", "N0R", chip(0, Powerup::Chameleon)},
      {"N0O", "N0O", chip(0, Powerup::OreoCracker)},
      {"O2.2", "O2.2", block(IBlockType::Crunky_HP2)},
      {"N3:O2.1", "O2.1", block(IBlockType::Crunky_HP1, 3)},  // a layer-1 obstacle drops its chip
      {"N4:O1", "N4:O1", block(IBlockType::ChocolateJail, 4)},
      {"O1", "R:O1", block(IBlockType::ChocolateJail)},
      {"O13.4:2", "O13.4:2", block(IBlockType::NumberChocolate_4, 0, 2)},
      {"O13.4", "O13.4:0", block(IBlockType::NumberChocolate_4)},
      {"O13.1:J", "O13.1:0:J", jelly},
      {"O99", "R", block(IBlockType::None)},
      {"R:O2.3", "O2.3", block(IBlockType::Crunky_HP3)},
      {"R:O6.4.5", "R:O6.4.5", pastry},
      {"O6", "R:O6.0.0", block(IBlockType::PastryBag)},
      {"R:RBN07.3", "R:RBN07.3", ribbonKnot},
      {"R:RBN07", "R:RBN07", number(&MapBoardData::ribbon, 7)},
      {"R:RBN12.x", "R:RBN12", number(&MapBoardData::knot, 0)},
      {"R:YARN", "R:YARN", flag(&MapBoardData::yarn)},
      {"R:YARN.4", "R:YARN.4", yarnButton},
      {"R:RAIL5203:SAFE", "R:RAIL5203:SAFE", rail},
      {"R:RAIL52", "R:RAIL52", number(&MapBoardData::railImage, 0)},
      {"R:TN3", "R:TN3", number(&MapBoardData::tunnel, 3)},
      {"R:TNx", "R", number(&MapBoardData::tunnel, 0)},
      {"R:SAFE", "R:SAFE", flag(&MapBoardData::safeObsSlot)},
      {"R:MK", "R:MK", flag(&MapBoardData::milkTile)},
      {"R:WH", "R:WH", flag(&MapBoardData::wallsH)},
      {"R:WV", "R:WV", flag(&MapBoardData::wallsV)},
      {"R:DD", "R", drop(DropDirection::Down, false)},
      {"R:DDL", "R:DDL", drop(DropDirection::Down, true)},
      {"R:DRL", "R:DRL", drop(DropDirection::Right, true)},
      {"R:DU", "R:DU", drop(DropDirection::Up, false)},
      {"R:DL", "R:DL", drop(DropDirection::Left, false)},
      {"R:DUX", "R:DU", drop(DropDirection::Up, false)},
      {"R:G", "R:G", nothing},
      {"R:G:GS", "R:GS", bothGenerators},  // the cell writes its special generator only
      {"R:J", "R:J", jelly},
      {"R:JELLY", "R:J", jelly},
      {"R:RB24", "R:RB24", rescue(RescueGingerManSize::Size2x4)},
      {"R:RX12", "R:RB12", rescue(RescueGingerManSize::Size1x2)},
      {"R:RB33", "R", rescue(RescueGingerManSize::Null)},
      {"R:RB02", "R", rescue(RescueGingerManSize::Null)},
      {"R:B1", "R:B1", number(&MapBoardData::rockCandyTile, 1)},
      {"R:B2", "R:B2", number(&MapBoardData::rockCandyTile, 2)},
      {"R:B3", "R", number(&MapBoardData::rockCandyTile, 0)},
      {"R:BDS", "R", flag(&MapBoardData::bringDownGenerator)},  // only bring-down families write it
      {"R:BDS", "R:BDS", flag(&MapBoardData::bringDownGenerator), GoalTarget::BringDown},
      {"R:BDE", "R:BDE", flag(&MapBoardData::bringDownGoal), GoalTarget::CollectCracker},
      {"R:BDS:BDE", "R:BDS", flag(&MapBoardData::bringDownGoal), GoalTarget::BringDown},
      {"N6V:G:J", "N6V:G:J", jelly},
      {"N4:DLL:O1", "N4:DLL:O1", drop(DropDirection::Left, true)},
      {"O2.2:RAIL5203", "O2.2:RAIL5203", number(&MapBoardData::railImage, 3)},
      {"N2:GS:DU:O1:RB12:B2:J:MK:RAIL0001:SAFE:TN2:RBN03.1:YARN.2:WH:WV",
       "N2:GS:DU:O1:RB12:B2:J:MK:RAIL0001:SAFE:TN2:RBN03.1:YARN.2:WH:WV", block(IBlockType::ChocolateJail, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "'");
    const MapBoardData board = Read(LevelFixture::BoardWithCell(4, 4, c.code));
    c.check(board, 4, 4);
    // The goal decides whether bring-down marks are written: "R:BDS" gives "R" for Score but
    // "R:BDS" for BringDown.
    EXPECT_EQ(board.GetSlotInfoJsonFormat(4, 4, c.target), c.written);
    // What the writer makes reads back to the same text.
    const MapBoardData again = Read(board.GetBoardJsonFormat(c.target));
    // Compares text and not grids, because writing can lose data: "N3D" reads as colour 3 but is
    // written "N0D", which reads as colour 0. The text must be stable from the first write on.
    EXPECT_EQ(again.GetSlotInfoJsonFormat(4, 4, c.target), c.written);
  }
}

// States the reader never makes, written as the writer writes them, and what
// survives reading them back.
TEST_F(SubBoard, WriterOnlyStates) {
  struct Case { std::function<void(MapBoardData&)> set; const char* written; Check reread; };
  // Some values outgrow what the reader takes. Tunnel 12 is written "TN12" but reads back as 1,
  // and knot 12 and button 10 read back as 0, while the two-digit rail image 12 survives. A cell
  // that is not there still writes its jelly and wall, though not its tunnel, and the reader then
  // drops the jelly. The block kinds GreenSlimeChild and Ribbon write no obstacle code, so only
  // the chip or the ribbon grid shows in the text.
  const Case cases[] = {
      {[](MapBoardData& b) { b.slots.At(4, 4) = false; b.jellyTile.At(4, 4) = true; b.wallsV.At(4, 4) = true;
                             b.tunnel.At(4, 4) = 2; },
       "0:J:WV", [](const MapBoardData& b, int x, int y) { EXPECT_FALSE(b.jellyTile.At(x, y)); }},
      {[](MapBoardData& b) { b.rockCandyTile.At(4, 4) = 3; }, "R:B3",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.rockCandyTile.At(x, y), 0); }},
      {[](MapBoardData& b) { b.tunnel.At(4, 4) = 12; }, "R:TN12",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.tunnel.At(x, y), 1); }},
      {[](MapBoardData& b) { b.ribbon.At(4, 4) = 5; b.knot.At(4, 4) = 12; }, "R:RBN05.12",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.knot.At(x, y), 0); }},
      {[](MapBoardData& b) { b.yarn.At(4, 4) = true; b.clothButton.At(4, 4) = 10; }, "R:YARN.10",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.clothButton.At(x, y), 0); }},
      {[](MapBoardData& b) { b.blocks.At(4, 4) = IBlockType::GreenSlimeChild; b.chips.At(4, 4) = 2; }, "N2",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.blocks.At(x, y), IBlockType::None); }},
      {[](MapBoardData& b) { b.blocks.At(4, 4) = IBlockType::Ribbon; b.ribbon.At(4, 4) = 1; }, "R:RBN01",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.ribbon.At(x, y), 1); }},
      {[](MapBoardData& b) { b.SetRailNextPosition(4, 4, 4, 5); b.railImage.At(4, 4) = 12; }, "R:RAIL4512",
       [](const MapBoardData& b, int x, int y) { EXPECT_EQ(b.railImage.At(x, y), 12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // A default board already has a cell with a random chip at (4, 4), so the text is "R" plus
    // whatever the case sets.
    MapBoardData board;
    c.set(board);
    EXPECT_EQ(board.GetSlotInfoJsonFormat(4, 4, GoalTarget::Score), c.written);
    c.reread(Read(board.GetBoardJsonFormat(GoalTarget::Score)), 4, 4);
  }
  // Column 9 is off the board, and the writer answers with empty text.
  EXPECT_EQ(MapBoardData().GetSlotInfoJsonFormat(9, 0, GoalTarget::Score), "");
}

// Every obstacle kind with a level code, placed as the editor places it (the
// model's block, the bag's turn and count, a number chocolate's order), is
// written and read back to the same cell.
TEST_F(SubBoard, EveryObstacleKindReadsBackWithItsParameters) {
  int kinds = 0;
  // The walk ends at NumberChocolate_6, so a kind numbered after it is not visited until this
  // bound is moved.
  for (int k = 1; k <= static_cast<int>(IBlockType::NumberChocolate_6); ++k) {
    const auto kind = static_cast<IBlockType>(k);
    // A kind without a level code cannot be written, so it cannot be read back either.
    if (BoardCodeTable::BlockCode(kind).empty()) continue;
    SCOPED_TRACE(BoardCodeTable::BlockCode(kind));
    ++kinds;
    MapBoardData board;
    board.SetBlock(4, 4, kind);
    // The values change with the kind but stay single digits above 0, from 3 to 7 and from 1 to 3,
    // so a lost parameter shows up as 0. For k = 7 they are 3 + 2 = 5 and 1 + 1 = 2.
    board.param1.At(4, 4) = 3 + k % 5;
    board.param2.At(4, 4) = 1 + k % 3;
    // The order is part of a number chocolate's code, as in "O13.4:2", so it is set for those
    // kinds only.
    if (BoardCodeTable::IsNumberChocolate(kind)) board.inOrder.At(4, 4) = 2;
    const MapBoardData again = Read(board.GetBoardJsonFormat(GoalTarget::Score));
    EXPECT_EQ(again.blocks.At(4, 4), kind);
    EXPECT_EQ(again.inOrder.At(4, 4), board.inOrder.At(4, 4));
    // Both parameters are set on every kind, but only the pastry bag writes them; for the others
    // they must come back as 0.
    const bool bag = kind == IBlockType::PastryBag;
    EXPECT_EQ(again.param1.At(4, 4), bag ? board.param1.At(4, 4) : 0);
    EXPECT_EQ(again.param2.At(4, 4), bag ? board.param2.At(4, 4) : 0);
  }
  // Guards the skip above: if the code table came back mostly empty, the loop would pass without
  // having checked anything.
  EXPECT_GT(kinds, 40);
}

TEST_F(SubBoard, CellNumbering) {
  // Cells are numbered row by row, index = y * 9 + x. Index 8 is (8, 0), index 9 starts the next
  // row at (0, 1), and index 80 is (8, 8).
  std::vector<std::string> codes(81, "R");
  codes[0] = "N1";
  codes[8] = "N2";
  codes[9] = "N3";
  codes[80] = "N4";
  const MapBoardData board = Read(LevelText::Join(codes, ","));
  EXPECT_EQ(board.chips.At(0, 0), 1);
  EXPECT_EQ(board.chips.At(8, 0), 2);
  EXPECT_EQ(board.chips.At(0, 1), 3);
  EXPECT_EQ(board.chips.At(8, 8), 4);
  EXPECT_EQ(board.GetBoardJsonFormat(GoalTarget::Score), LevelText::Join(codes, ","));
  // A short board leaves the other cells as they were.
  EXPECT_EQ(Read("N5,E").GetBoardJsonFormat(GoalTarget::Score).substr(0, 8), "N5,E,R,R");
  // The getters accept positions off the board and answer 0 or false, so callers may look at
  // neighbours without a range check.
  EXPECT_EQ(board.GetChip(9, 0), 0);
  EXPECT_EQ(board.GetChip(0, -1), 0);
  EXPECT_FALSE(board.GetSlot(-1, 3));
  EXPECT_TRUE(board.GetSlot(8, 8));
}

TEST_F(SubBoard, FieldReaders) {
  // Puts plain generators at (0, 0), (1, 0) and (3, 0) and special ones at (2, 0) and (4, 0). The
  // drop lists below only take effect on those cells.
  PacketGameMapData row = MapRow(1, 1, "R:G,R:G,R:GS,R:G,R:GS");
  row.road = "04:84";
  row.drop_block_prob = "100";
  // Each entry is keyed by column and row, so "10" is (1, 0). The "GS|" mark makes only its own
  // entry a special list: "30=N3", which follows a special entry, is plain again. In a special
  // list the number after the dash is the weight. Cells (5, 0) and (7, 0) have no generator, so
  // their entries are dropped.
  row.drop = "00=0:0:0:0:0:0:0,10=N2:0:0:N0D:0:0:0,50=N1,GS|20=N1-30:N2H-10:N0R-0,GS|70=N1-5,30=N3";
  // Parts are split at the slash and only the tutorial part is kept; "Other:1" is gone when the
  // row is written.
  row.map_param = "Other:1/Tutorial:1,2,3,4";
  // The word "NULL" counts as no areas, just like empty text, and is written back as empty text.
  row.moving = "NULL";
  row.rotation = "";
  MapBoardData board(row);
  EXPECT_EQ(board.gateEnterX, 0);
  EXPECT_EQ(board.gateEnterY, 4);
  EXPECT_TRUE(board.IsExitPosition(8, 4));
  EXPECT_FALSE(board.IsExitPosition(0, 4));
  // The row gives one weight only, so it replaces the first and the other five keep their
  // defaults.
  EXPECT_EQ(board.dropBlockProb, (std::array<int, 6>{100, 25, 25, 25, 0, 0}));
  EXPECT_EQ(board.tutorial1X, 1);
  EXPECT_EQ(board.tutorial2Y, 4);
  EXPECT_TRUE(board.listMovingSlot.empty());

  // An all-random list changes nothing and is never written; lists of cells
  // without their generator are ignored.
  EXPECT_TRUE(board.dicGeneratorDropBlock.at(BoardPosition(0, 0)).IsAllRandomValue());
  // Refers into the map, so it may only be used until the map is cleared further down.
  const auto& plain = board.dicGeneratorDropBlock.at(BoardPosition(1, 0)).dropBlocks;
  EXPECT_EQ(plain[0], MapDataDropBlock(ChipType::SimpleChip, 2));
  EXPECT_EQ(plain[3], MapDataDropBlock(ChipType::BringDown, 0));
  EXPECT_TRUE(plain[1].IsRandom());
  EXPECT_TRUE(board.dicGeneratorDropBlock.at(BoardPosition(3, 0)).dropBlocks[0] ==
              MapDataDropBlock(ChipType::SimpleChip, 3));
  EXPECT_FALSE(board.dicGeneratorDropBlock.contains(BoardPosition(5, 0)));
  const auto& special = board.dicGeneratorSpecialDropBlock.at(BoardPosition(2, 0)).dropBlocks;
  // Special entries have fixed places by kind and colour. A simple chip of colour c is at c - 1,
  // so N1 is at 0; the horizontal bombs follow from 6 on, so N2H is at 6 + 2 - 1 = 7; the
  // chameleon is at 26.
  EXPECT_EQ(special[0], MapDataDropProbBlock(ChipType::SimpleChip, 1, 30));
  EXPECT_EQ(special[7], MapDataDropProbBlock(ChipType::HBomb, 2, 10));
  EXPECT_EQ(special[26], MapDataDropProbBlock(ChipType::ChamelonChip, 0, 0));
  // These are the generators at (2, 0) and (4, 0); the second exists although the row gives it no
  // list.
  EXPECT_EQ(board.dicGeneratorSpecialDropBlock.size(), 2u);

  const PacketGameMapData written = LevelRowMaker::MapRow(1, 1, GoalTarget::Score, board);
  EXPECT_EQ(written.road, "04:84");
  EXPECT_EQ(written.drop_block_prob, "100,25,25,25,0,0");
  // The all-random list of (0, 0) is left out, the short list of (3, 0) is filled up to seven
  // entries, and N0R goes because its weight is 0. The generator at (4, 0) has no weighted entry
  // to write, and the text ends in a comma.
  EXPECT_EQ(written.drop, "10=N2:0:0:N0D:0:0:0,30=N3:0:0:0:0:0:0,GS|20=N1-30:N2H-10,");
  EXPECT_EQ(written.map_param, "Tutorial:1,2,3,4");
  EXPECT_EQ(written.moving, "");
  EXPECT_EQ(written.rotation, "");
  EXPECT_EQ(written.gid, 1);
  EXPECT_EQ(written.mid, 1);

  // Without plain lists the special lists stand alone.
  board.dicGeneratorDropBlock.clear();
  EXPECT_EQ(LevelRowMaker::MapRow(1, 1, GoalTarget::Score, board).drop, "GS|20=N1-30:N2H-10,");
  board.dicGeneratorSpecialDropBlock.clear();
  EXPECT_EQ(LevelRowMaker::MapRow(1, 1, GoalTarget::Score, board).drop, "");

  // Gates and tutorial cells that are not fully given stay unset.
  row = MapRow(1, 1);
  // The exit is "-1-1", so it stays unset while the entrance at (0, 4) is still taken; the extra
  // "99" does not fill it.
  row.road = "04:-1-1:99";
  // The tutorial needs four numbers. With three, even the first cell stays at -1 and nothing is
  // written.
  row.map_param = "Tutorial:1,2,3";
  board = MapBoardData(row);
  EXPECT_EQ(board.gateExitX, -1);
  EXPECT_EQ(board.gateEnterX, 0);
  EXPECT_EQ(board.tutorial1X, -1);
  EXPECT_EQ(board.GetMapParamJsonFormat(), "");
  EXPECT_EQ(MapBoardData().GetRoadJsonFormat(), "-1-1:-1-1");
}

TEST_F(SubBoard, MovingAndRotatingAreas) {
  PacketGameMapData row = MapRow(1, 1);
  // An area starting at (1, 2), moving to (3, 3), 2 cells wide and 1 high.
  row.moving = "1233:21";
  // Centre, size and turning sense: "33:2C" is a clockwise 2x2 about (3, 3), "44:3R" a 3x3 about
  // (4, 4) turning the other way.
  row.rotation = "33:2C,44:3R";
  MapBoardData board(row);
  ASSERT_EQ(board.listRotationSlot.size(), 2u);
  // Both names refer into the list, so the list must not grow or shrink while they are used.
  const MapDataRotationSlot& even = board.listRotationSlot[0];
  const MapDataRotationSlot& odd = board.listRotationSlot[1];
  EXPECT_TRUE(even.isGrid);
  EXPECT_TRUE(even.isClockwork);
  EXPECT_FALSE(odd.isGrid);
  EXPECT_FALSE(odd.isClockwork);
  // Collects the covered cells as x * 10 + y, column by column, so the expected lists are in
  // rising order.
  auto covered = [](const auto& area) {
    std::vector<int> keys;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (area.Contains(x, y)) keys.push_back(x * 10 + y);
    return keys;
  };
  // An even size has no middle cell: the area takes its centre and the cells one below in x and y,
  // here 2 to 3. The odd size spreads evenly, 3 to 5.
  EXPECT_EQ(covered(even), (std::vector<int>{22, 23, 32, 33}));
  EXPECT_EQ(covered(odd), (std::vector<int>{33, 34, 35, 43, 44, 45, 53, 54, 55}));

  MapDataMovingSlot& moving = board.listMovingSlot.at(0);
  EXPECT_EQ(covered(moving), (std::vector<int>{12, 22}));
  // (3, 3) belongs to the target, which the area does not cover yet, so a crush there must not
  // trigger it.
  moving.CheckTriggerCrushSlot(3, 3);
  EXPECT_FALSE(moving.IsTriggerOnGamePlay());
  moving.CheckTriggerCrushSlot(2, 2);
  EXPECT_TRUE(moving.IsTriggerOnGamePlay());
  // The end of a move flips the direction, and from then on Contains answers for the target place.
  moving.MoveEndGamePlay();
  EXPECT_TRUE(moving.isMoveReverse());
  EXPECT_EQ(covered(moving), (std::vector<int>{33, 43}));
  // The trigger has to be cleared at the start of the turn, or the next check would pass on the
  // old one.
  moving.TurnStartGamePlay();
  EXPECT_FALSE(moving.IsTriggerOnGamePlay());
  // (4, 3) is covered only in the moved place, so this shows that the trigger follows the area.
  moving.CheckTriggerCrushSlot(4, 3);
  EXPECT_TRUE(moving.IsTriggerOnGamePlay());
  moving.MoveEndGamePlay();
  EXPECT_FALSE(moving.isMoveReverse());

  board.listRotationSlot[1].CheckTriggerCrushSlot(5, 5);
  EXPECT_TRUE(board.listRotationSlot[1].IsTriggerOnGamePlay());
  // The end of a rotation leaves its trigger set; InitForGamePlay below clears it.
  board.listRotationSlot[1].MoveEndGamePlay();
  EXPECT_TRUE(board.listRotationSlot[1].IsTriggerOnGamePlay());

  // Outline effects go back to the play pool; destroyed ones are skipped.
  engine::Templates::Register("TestOutline", [](engine::GameObject&) {});
  // The pool is never handed to the areas, so they have to find it themselves.
  auto* pool = engine::GameObject::Create("Pool_GamePlaying")->AddComponent<engine::SpawnPool>("GamePlaying");
  engine::GameObject* kept = pool->Spawn("TestOutline");
  engine::GameObject* gone = pool->Spawn("TestOutline");
  moving.listEffects = {kept, gone};
  // Leaves the area reversed, so that InitForGamePlay has a direction to reset.
  moving.MoveEndGamePlay();
  // The area's list still holds this object after it is destroyed, which is the case the clearing
  // has to skip.
  engine::GameObject::DestroyImmediate(gone);
  board.InitForGamePlay();
  EXPECT_FALSE(pool->IsSpawned(kept));
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_TRUE(moving.listEffects.empty());
  EXPECT_FALSE(moving.isMoveReverse());
  EXPECT_FALSE(moving.IsTriggerOnGamePlay());
  EXPECT_FALSE(board.listRotationSlot[1].IsTriggerOnGamePlay());
  // Takes the pool away, so the ClearEffects call below has nowhere to return its effect.
  engine::GameObject::DestroyImmediate(pool->gameObject());
  engine::GameObject* loose = engine::GameObject::Create("outline");
  board.listRotationSlot[0].listEffects = {loose};
  board.listRotationSlot[0].ClearEffects();  // no pool yet: just forgotten
  EXPECT_TRUE(board.listRotationSlot[0].listEffects.empty());

  // Triggers, moves and the reset must leave the level's own values alone: the areas are written
  // as they were read.
  EXPECT_EQ(board.GetMovingJsonFormat(), "1233:21");
  EXPECT_EQ(board.GetRotaitonJsonFormat(), "33:2C,44:3R");
}

// Lines of three and 2x2 squares of one colour, in board colours.
int CountMatches(const MapBoardData& b) {
  // Positions off the board give -1, the same as a cell without a chip. Since v is never negative
  // past the check below, neither can be part of a match.
  auto c = [&](int x, int y) { return BoardGrid<int>::Contains(x, y) ? b.chips.At(x, y) : -1; };
  int found = 0;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const int v = c(x, y);
      if (v < 0) continue;
      // Looks only towards higher x and y, so a line is counted from its first cell. A line of
      // four counts twice; the callers only ask whether the result is 0.
      if (v == c(x + 1, y) && v == c(x + 2, y)) ++found;
      if (v == c(x, y + 1) && v == c(x, y + 2)) ++found;
      if (v == c(x + 1, y) && v == c(x, y + 1) && v == c(x + 1, y + 1)) ++found;
    }
  }
  return found;
}

TEST_F(SubBoard, StartingColoursNeverMatchWhenColoursAllow) {
  // Each set leaves at least four colours to draw from. The sums are 100, 100, 60 and 100, so the
  // weights are shares and not percentages, and the last set has gaps at colours 1 and 3.
  const std::array<int, 6> weights[] = {
      {25, 25, 25, 25, 0, 0}, {20, 20, 20, 20, 20, 0}, {10, 10, 10, 10, 10, 10}, {10, 0, 30, 0, 30, 30}};
  for (const auto& w : weights) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      // Seeding for each board makes a failure repeatable from the seed in its message.
      engine::Random::Gameplay().Seed(seed);
      MapBoardData board;
      board.dropBlockProb = w;
      board.InitForGamePlay();
      board.FirstChipGeneration();
      EXPECT_EQ(CountMatches(board), 0) << "seed " << seed << " weights " << w[0] << "," << w[4];
      // Each chip must have a colour with a weight above 0. The colour is used as an index, which
      // relies on a default board having a chip in every cell.
      for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(w[static_cast<std::size_t>(board.chips.At(x, y))] > 0, true);
    }
  }
}

TEST_F(SubBoard, StartingColoursStopAfterOneHundredDraws) {
  engine::Random::Gameplay().Seed(7);
  MapBoardData board;
  // With a single colour each redraw gives 2 again, so no redraw can remove a match and only the
  // limit ends the search.
  board.dropBlockProb = {0, 0, 100, 0, 0, 0};
  board.InitForGamePlay();
  board.FirstChipGeneration();
  EXPECT_GT(CountMatches(board), 0);
  // Filled column by column, only (0, 0), (0, 1) and (1, 0) find no match
  // behind them; each of the other 78 cells draws 100 times.
  engine::Random expected(0);
  expected.Seed(7);
  // Replays the same number of draws on a second generator with the same seed, 3 + 78 * 100 = 7803
  // in all. (0, 2) already redraws because of the line (0, 0), (0, 1), and (1, 1) because of the
  // square. The range is 100 because the weights add up to 100.
  for (int i = 0; i < 3 + 78 * 100; ++i) expected.Range(0, 100);
  // The next values agree only if both generators have been advanced equally far.
  EXPECT_EQ(engine::Random::Gameplay().NextUInt(), expected.NextUInt());
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) EXPECT_EQ(board.chips.At(x, y), 2);
}

TEST_F(SubBoard, StartingColoursOfCellsAndObstacles) {
  // The rows are listed from the top, y = 8, down to y = 0, so the cells under test are in the
  // last line.
  const MapBoardData read = Read(LevelFixture::BoardText({
      "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R",
      "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R", "R R R R R R R R R",
      "0 N3 E O2.1 O1 E:O1 O13.5:1 O13.5:2 N9",
  }));
  MapBoardData board = read;
  board.InitForGamePlay();
  // This changes what the chip grid means. As read, 0 is random and colours start at 1; afterwards
  // colours start at 0, and -1 stands for no chip.
  board.FirstChipGeneration();
  EXPECT_EQ(board.chips.At(0, 0), -1);  // no cell
  EXPECT_EQ(board.chips.At(1, 0), 2);   // level colour 3 is board colour 2
  EXPECT_EQ(board.chips.At(2, 0), -1);  // no chip
  EXPECT_EQ(board.chips.At(3, 0), -1);  // an obstacle without a chip
  EXPECT_GE(board.chips.At(4, 0), 0);   // the jail holds a random chip
  EXPECT_GE(board.chips.At(5, 0), 0);   // even when the level asked for none
  EXPECT_EQ(board.chips.At(6, 0), 4);   // first number chocolate: its own colour
  // The same number as the cell before, but second in order, so it starts without a chip.
  EXPECT_EQ(board.chips.At(7, 0), -1);
  EXPECT_EQ(board.chips.At(8, 0), 9);   // 9 and 10 are kept as they are
}

TEST_F(SubBoard, ColourDraws) {
  MapBoardData board;
  std::vector<int> bag;
  // The list holds each colour as often as its weight says. The default 25, 25, 25, 25 gives 100
  // entries in colour order, so index 25 is the first of colour 1.
  MapBoardData::GenerateRandomList(bag, board.dropBlockProb);
  EXPECT_EQ(bag.size(), 100u);
  EXPECT_EQ(bag.front(), 0);
  EXPECT_EQ(bag[25], 1);
  EXPECT_EQ(bag.back(), 3);
  // A weight of 0 or less adds nothing, and the list is replaced, not added to: the 100 entries
  // from before are gone.
  MapBoardData::GenerateRandomList(bag, std::array<int, 3>{-4, 2, 0});
  EXPECT_EQ(bag, (std::vector<int>{1, 1}));

  // With no other colour in the list, the excluded one is returned, so the caller cannot count on
  // a different colour.
  board.dropRandomChipColor = {2, 2, 2};
  EXPECT_EQ(board.GetRandomChipExceptOneColor(2), 2);
  board.dropRandomChipColor = {2, 2, 5};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(board.GetRandomChipExceptOneColor(2), 5);

  board.dropRandomChipColor = {0, 1, 2, 3, 5};
  // Without generators, the colours not yet in the list are the candidates. Only 4 is absent here,
  // and it joins 20 times: 5 + 20 = 25.
  board.AddChipTypeInRandomList(nullptr);
  EXPECT_EQ(board.dropRandomChipColor.size(), 25u);
  EXPECT_EQ(std::count(board.dropRandomChipColor.begin(), board.dropRandomChipColor.end(), 4), 20);
  board.AddChipTypeInRandomList(nullptr);  // every colour is there now
  EXPECT_EQ(board.dropRandomChipColor.size(), 25u);

  board.dropRandomChipColor.clear();
  EXPECT_THROW(board.GetRandomChip(), LevelDataError);
  EXPECT_THROW(board.GetRandomChipExceptOneColor(1), LevelDataError);

  MapData level;
  // The bring-down list is filled by InitForGamePlay, so a draw before that call finds nothing and
  // throws.
  EXPECT_THROW(level.GetRandomBringDown(), LevelDataError);
  level.dropBringDownProb = {0, 5, 0};
  level.InitForGamePlay();
  EXPECT_EQ(level.CurrentMapBoardData().chipCount, 4);
  EXPECT_EQ(level.dropRandomBringDown.size(), 5u);
  EXPECT_EQ(level.GetRandomBringDown(), 1);
}

TEST_F(SubBoard, EndBonusColourJoinsSpecialGenerators) {
  std::map<BoardPosition, MapDataGeneratorSpecialDrop> generators;
  // A colour counts as carried by any weighted entry, bombs included, so HBomb carries colour 2.
  // The entry for colour 3 has weight 0 and leaves that colour free.
  generators[BoardPosition(0, 8)].dropBlocks[0] = MapDataDropProbBlock(ChipType::SimpleChip, 1, 10);
  generators[BoardPosition(0, 8)].dropBlocks[7] = MapDataDropProbBlock(ChipType::HBomb, 2, 5);
  generators[BoardPosition(0, 8)].dropBlocks[2] = MapDataDropProbBlock(ChipType::SimpleChip, 3, 0);
  generators[BoardPosition(1, 8)].dropBlocks[3] = MapDataDropProbBlock(ChipType::SimpleChip, 4, 1);
  generators[BoardPosition(1, 8)].dropBlocks[4] = MapDataDropProbBlock(ChipType::SimpleChip, 5, 1);
  // Filling the entries directly does not add up the weights, so the totals are set by hand: 10 +
  // 5 + 0 = 15 and 1 + 1 = 2.
  generators[BoardPosition(0, 8)].totalProb = 15;
  generators[BoardPosition(1, 8)].totalProb = 2;

  MapBoardData board;
  // The board's own list already has all six colours, so the choice can only come from the
  // generators.
  board.dropRandomChipColor = {0, 1, 2, 3, 4, 5};
  board.AddChipTypeInRandomList(&generators);
  // Colours 3 and 6 were carried by no weighted entry; one of them joins both.
  int added = 0;
  // Which of the two colours joins is left to chance, so the loop looks for the one that got
  // weight 30.
  for (int c : {3, 6}) {
    if (generators[BoardPosition(0, 8)].dropBlocks[static_cast<std::size_t>(c - 1)].prob == 30) {
      added = c;
      EXPECT_EQ(generators[BoardPosition(1, 8)].dropBlocks[static_cast<std::size_t>(c - 1)],
                MapDataDropProbBlock(ChipType::SimpleChip, c, 30));
    }
  }
  EXPECT_NE(added, 0);
  // The new weight also goes into the totals: 15 + 30 = 45 and 2 + 30 = 32.
  EXPECT_EQ(generators[BoardPosition(0, 8)].totalProb, 45);
  EXPECT_EQ(generators[BoardPosition(1, 8)].totalProb, 32);
  board.AddChipTypeInRandomList(&generators);
  board.AddChipTypeInRandomList(&generators);  // no colour is left
  // The second call adds the other free colour, 45 + 30 = 75, and the third changes nothing.
  EXPECT_EQ(generators[BoardPosition(0, 8)].totalProb, 75);
  EXPECT_EQ(board.dropRandomChipColor.size(), 6u);
}

TEST_F(SubBoard, EditorSetChip) {
  struct Case { ChipType kind; int colour; Powerup power; };
  // Every kind is set with colour 4, but those without a colour store 0 and Empty stores -1.
  // SetChip does not handle CrossBomb: the earlier bomb of colour 6 stays, though the obstacle is
  // still removed.
  const Case cases[] = {
      {ChipType::None, 0, Powerup::None},          {ChipType::SimpleChip, 4, Powerup::None},
      {ChipType::BringDown, 0, Powerup::BringDownObject}, {ChipType::SimpleBomb, 4, Powerup::SimpleBomb},
      {ChipType::RainbowBomb, 0, Powerup::RainbowBomb}, {ChipType::HBomb, 4, Powerup::ColorHBomb},
      {ChipType::VBomb, 4, Powerup::ColorVBomb},    {ChipType::CandyChip, 0, Powerup::CandyChip},
      {ChipType::ChamelonChip, 0, Powerup::Chameleon}, {ChipType::OreoCracker, 0, Powerup::OreoCracker},
      {ChipType::Empty, -1, Powerup::None},          {ChipType::CrossBomb, 6, Powerup::SimpleBomb},
  };
  for (const Case& c : cases) {
    MapBoardData board;
    board.SetChip(2, 2, ChipType::SimpleBomb, 6);
    board.SetBlock(2, 2, IBlockType::Crow);
    board.SetChip(2, 2, c.kind, 4);
    EXPECT_EQ(board.chips.At(2, 2), c.colour) << static_cast<int>(c.kind);
    EXPECT_EQ(board.powerUps.At(2, 2), c.power) << static_cast<int>(c.kind);
    EXPECT_EQ(board.blocks.At(2, 2), IBlockType::None);
  }
  MapBoardData board;
  board.SetBlock(1, 1, IBlockType::ChocolateJail);
  board.SetChip(1, 1, ChipType::SimpleChip, 2);
  EXPECT_EQ(board.blocks.At(1, 1), IBlockType::ChocolateJail);  // a jail keeps its chip
  board.SetChip(9, 9, ChipType::SimpleChip, 2);                  // off the board: nothing
  board.SetBlock(-1, 0, IBlockType::Crow);
}

TEST_F(SubBoard, EditorOperations) {
  MapBoardData board;
  board.SetRescueBear(3, 6, 2, 4);
  EXPECT_EQ(board.rescueGinerManSize.At(3, 6), RescueGingerManSize::Size2x4);
  // 3x3 is not a known size, and it resets the cell instead of keeping the 2x4 set before.
  board.SetRescueBear(3, 6, 3, 3);
  EXPECT_EQ(board.rescueGinerManSize.At(3, 6), RescueGingerManSize::Null);
  board.SetRescueBear(3, 6, 1, 2);
  board.RemoveRescueBear(3, 6);
  EXPECT_EQ(board.rescueGinerManSize.At(3, 6), RescueGingerManSize::Null);

  EXPECT_TRUE(board.SetRailNextPosition(1, 1, 1, 2));
  // A cell has one next cell, so the second call replaces the first.
  EXPECT_TRUE(board.SetRailNextPosition(1, 1, 2, 1));
  EXPECT_EQ(board.dicRailNextPosition.at(BoardPosition(1, 1)), BoardPosition(2, 1));
  EXPECT_FALSE(board.SetRailNextPosition(1, 1, 9, 1));
  board.railImage.At(1, 1) = 4;
  // The flag, the image and the next cell are kept in separate places and have to be removed
  // together.
  board.RemoveRail(1, 1);
  EXPECT_FALSE(board.rail.At(1, 1));
  EXPECT_EQ(board.railImage.At(1, 1), 0);
  EXPECT_TRUE(board.dicRailNextPosition.empty());

  const BoardPosition p(4, 8);
  // Setting an entry creates the cell's list if there is none; the six other entries stay random
  // and are written as 0.
  board.SetGeneratorDropBlock(p, 2, "N3H");
  EXPECT_EQ(board.dicGeneratorDropBlock.at(p).dropBlocks[2], MapDataDropBlock(ChipType::HBomb, 3));
  EXPECT_EQ(board.dicGeneratorDropBlock.at(p).GetJsonFormat(), "48=0:0:N3H:0:0:0:0");
  board.SetGeneratorDropBlock(p, 7, "N1");  // no such entry
  board.AddGeneratorDropList(p);            // already there: kept
  EXPECT_FALSE(board.dicGeneratorDropBlock.at(p).IsAllRandomValue());
  board.RemoveGeneratorDropList(p);
  EXPECT_TRUE(board.dicGeneratorDropBlock.empty());
  board.AddGeneratorDropList(BoardPosition(9, 8));
  EXPECT_TRUE(board.dicGeneratorDropBlock.empty());

  board.SetGeneratorSpecialDropBlock(p, 25, "N0L", 7);
  EXPECT_EQ(board.dicGeneratorSpecialDropBlock.at(p).dropBlocks[25], MapDataDropProbBlock(ChipType::CandyChip, 0, 7));
  // Setting an entry here does not update the total, which stays 0 although the entry weighs 7.
  EXPECT_EQ(board.dicGeneratorSpecialDropBlock.at(p).totalProb, 0);
  EXPECT_EQ(board.GetGeneratorSpecialDropJsonFormat(), "GS|48=N0L-7");
  board.SetGeneratorSpecialDropBlock(p, 27, "N1", 5);
  board.RemoveGeneratorSpecialDropList(p);
  EXPECT_TRUE(board.dicGeneratorSpecialDropBlock.empty());

  EXPECT_TRUE(board.AddRotationSlot(true, 3, 3, 2, true));
  EXPECT_FALSE(board.AddRotationSlot(false, 3, 3, 3, false));  // same centre
  EXPECT_FALSE(board.AddRotationSlot(false, 8, 8, 3, false));  // leaves the board
  EXPECT_EQ(board.listRotationSlot.size(), 1u);
  board.RemoveRotationSlot(3, 3);
  EXPECT_TRUE(board.listRotationSlot.empty());

  // By the editor's menu index: Right 0, Up 1, Left 2, Down 3; any other stays put.
  struct Move { int index; int tx, ty; };
  // The target is two cells from (2, 4) along one axis: Right gives x = 2 + 2 = 4, Down gives y =
  // 4 - 2 = 2. The indexes -1 and 9 name no direction, yet the area is still added, with its start
  // as its target.
  const Move moves[] = {{0, 4, 4}, {1, 2, 6}, {2, 0, 4}, {3, 2, 2}, {-1, 2, 4}, {9, 2, 4}};
  for (const Move& m : moves) {
    MapBoardData b;
    const auto direction = static_cast<MovingDirection>(m.index);
    ASSERT_TRUE(b.AddMovingSlot(2, 4, direction, 2, 2, 2)) << m.index;
    EXPECT_EQ(b.listMovingSlot[0].targetX, m.tx) << m.index;
    EXPECT_EQ(b.listMovingSlot[0].targetY, m.ty) << m.index;
    // A second area at the same start is refused, whatever its size.
    EXPECT_FALSE(b.AddMovingSlot(2, 4, direction, 1, 1, 1));
    // From x = 7 a step of 2 to the right ends at column 9, off the board.
    EXPECT_FALSE(b.AddMovingSlot(7, 4, MovingDirection::Right, 2, 2, 2));
    b.RemoveMovingSlot(2, 4);
    EXPECT_TRUE(b.listMovingSlot.empty());
  }
}

TEST_F(SubBoard, DiggingGrid) {
  LoadCatalogue(LevelFixture::Load("levels.json"));
  MapData::main = std::make_unique<MapData>(catalogue, 10);
  // Refers to the object held by MapData::main, so main must not be replaced while level is used.
  MapData& level = *MapData::main;
  level.InitForGamePlay();
  EXPECT_EQ(level.widthDig, 9);
  // Two sub-boards of nine rows lie on top of each other, 2 * 9 = 18.
  EXPECT_EQ(level.heightDig, 18);
  EXPECT_EQ(level.blocksDig.Height(), 18);
  // Direction 1: the last sub-board lies at the bottom, sub-board 1 above it.
  EXPECT_EQ(level.blocksDig.At(0, 0), IBlockType::DiggingBlank);
  EXPECT_EQ(level.chipsDig.At(3, 0), 5);
  EXPECT_EQ(level.blocksDig.At(4, 6), IBlockType::Digging_HP1_Treasure_G3);
  EXPECT_EQ(level.blocksDig.At(0, 17), IBlockType::Digging_HP1);
  EXPECT_EQ(level.chipsDig.At(1, 16), 2);
  EXPECT_EQ(level.blocksDig.At(3, 13), IBlockType::Digging_HP2_Treasure_G1);
  EXPECT_EQ(level.GetChipDig(1, 16), 2);
  // Row 18 is just past the top of the digging grid, and the getter answers 0.
  EXPECT_EQ(level.GetChipDig(1, 18), 0);

  EXPECT_EQ(level.GetDiggingDirectionXYDelta().y, 1);
  EXPECT_TRUE(level.DigCheckLastLine(4, 0));
  EXPECT_FALSE(level.DigCheckLastLine(4, 8));
  level.currentLineDataIndex = 2;
  EXPECT_EQ(level.TransformXYConsiderCurrentLineDataIndex(3, 7).y, 16);
  // Row 13 is in the upper sub-board, whose rows start at 9, so on that board it is row 13 - 9 =
  // 4.
  EXPECT_EQ(level.TransformXYToBoardDataXY(3, 13).y, 4);

  struct Case { int direction; int dx, dy, lastX, lastY, tx, ty; };
  // Only the coordinate along the scroll axis is transformed: direction 2 changes y and keeps x =
  // 3, directions 3 and 4 change x and keep y = 7. Direction 7 is not a scroll direction: it has
  // no step, changes neither coordinate, and its lastX of -1 marks that it has no last line.
  const Case cases[] = {
      {2, 0, -1, 0, 8, 3, 1}, {3, 1, 0, 0, 0, 16, 7}, {4, -1, 0, 8, 0, 1, 7}, {7, 0, 0, -1, -1, 3, 7}};
  for (const Case& c : cases) {
    level.diggingScrollDirection = c.direction;
    EXPECT_EQ(level.GetDiggingDirectionXYDelta().x, c.dx) << c.direction;
    EXPECT_EQ(level.GetDiggingDirectionXYDelta().y, c.dy) << c.direction;
    if (c.lastX >= 0) {
      EXPECT_TRUE(level.DigCheckLastLine(c.lastX, c.lastY)) << c.direction;
    } else {
      EXPECT_FALSE(level.DigCheckLastLine(0, 0));
    }
    // The size depends on the direction, 9 by 18 for 1 but 18 wide for 3, so it is worked out
    // again before the transform.
    level.SetWidthDigAndHeightDig();
    const int2 t = level.TransformXYConsiderCurrentLineDataIndex(3, 7);
    EXPECT_EQ(t.x, c.tx) << c.direction;
    EXPECT_EQ(t.y, c.ty) << c.direction;
  }
  level.diggingScrollDirection = 3;
  // The loop changed only the direction and the size, so the grids are still laid out for
  // direction 1 and have to be built again.
  level.InitForDiggingMode();
  EXPECT_EQ(level.widthDig, 18);
  // The same cell was at (0, 17) in direction 1: column 0, row 8 of its sub-board, now moved 9
  // columns to the right instead of 9 rows up.
  EXPECT_EQ(level.blocksDig.At(9, 8), IBlockType::Digging_HP1);  // sub-board 1 at columns 9..17
  EXPECT_EQ(level.blocksDig.At(0, 0), IBlockType::DiggingBlank);
}

}  // namespace
