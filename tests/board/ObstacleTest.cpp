// Obstacles: what boosters and neighbouring crushes may do to each class, the
// one hit per board change, hit points, goal counts, what each leaves behind,
// and the road, pocket and number-chocolate rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/SlotForChip.h"
#include "board/pieces/ChocolateJail.h"
#include "board/pieces/ConnectionObj.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/Dig.h"
#include "board/pieces/DigBlank.h"
#include "board/pieces/FruitsBox.h"
#include "board/pieces/MilkCarton.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/NumberChocolateChip.h"
#include "board/pieces/Pocket.h"
#include "board/pieces/RescueFriend.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/Engine.h"
#include "engine/Pools.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"
#include "support/BoardFixture.h"

using engine::Engine;

namespace {

// Each test lays out a small board from cell codes with Build, crushes cells through the board's
// own services, and lets frames run before it checks blocks, chips, goals and moves. Rows are
// written top first while y counts up from the bottom, so in {"N4:O1", "E"} the jail stands at (0,
// 1). Waits assume 50 frames a second: 25 frames are 0.5 s.
class ObstacleTest : public BoardTest {
 protected:
  // One hit from the crush service with a fresh board change before it.
  void Hit(int x, int y, int fromCrushId = -1) {
    // Starts a new board change. Without it a second hit on the same crunky would be ignored, so a
    // test that needs three hits can simply call this three times.
    game->EventCounter();
    board->BlockCrush(x, y, false, fromCrushId, -1);
  }
  template <class T>
  T* BlockAt(int x, int y) {
    // Gives null both for a cell without a block and for a block of another class, so a non-null
    // result also proves the class.
    return dynamic_cast<T*>(At(x, y)->GetBlock());
  }
};

// The answers one class must give: whether the hammer and the candy pack may be used on it, and
// whether a crush in the next cell reaches it.
struct Permission {
  IBlockType kind;
  const char* className;
  bool hammer, candyPack, near;
};

TEST_F(ObstacleTest, WhatBoostersAndNeighbouringCrushesMayDo) {
  const std::vector<Permission> table{
      {IBlockType::ChocolateJail, "ChocolateJail", true, true, false},
      {IBlockType::Crunky_HP2, "Crunky", true, true, true},
      {IBlockType::Crow, "Crow", true, true, false},
      {IBlockType::MagicalCrow, "MagicalCrow", true, true, false},
      {IBlockType::PastryBag, "PastryBag", true, false, false},
      {IBlockType::Digging_HP1_Bomb2, "Dig", true, false, true},
      {IBlockType::Digging_HP2_Treasure_G3, "Dig", true, false, true},
      {IBlockType::DiggingBlank, "DigBlank", false, false, true},
      {IBlockType::FruitsBox, "FruitsBox", false, false, false},
      {IBlockType::MilkCarton, "MilkCarton", true, true, false},
      {IBlockType::NumberChocolate_3, "NumberChocolateBlock", false, true, true},
      {IBlockType::Pocket, "Pocket", false, true, true},
      {IBlockType::RescueFriend, "RescueFriend", false, false, false},
      {IBlockType::SpriteDrink_4_HP2, "SpriteDrink", true, true, true},
      {IBlockType::CandyFactory_3, "CandyFactory", false, false, true},
      {IBlockType::GreenSlime, "GreenSlimeParent", true, false, false},
      {IBlockType::GreenSlimeChild, "GreenSlimeChild", true, true, true},
  };
  // The rows share the same checks, so the trace with the class name is what tells which row
  // failed.
  for (const auto& row : table) {
    SCOPED_TRACE(row.className);
    engine::GameObject* item = engine::GameObject::Create(row.className);
    // No board is built here. The item stays inactive and the block gets no slot, so the three
    // answers must come from the class and its kind alone.
    item->SetActive(false);
    BlockInterface* block = BlockInterface::AddBlockComponent(item, row.kind);
    ASSERT_NE(block, nullptr);
    // The name table and the component maker are checked against each other: the kind that made
    // the block must also give back the name in the row.
    EXPECT_EQ(BlockInterface::ClassNameOf(row.kind), row.className);
    EXPECT_EQ(block->blockType, row.kind);
    EXPECT_EQ(block->EnableBoosterHammer(), row.hammer);
    EXPECT_EQ(block->EnableBoosterCandyPack(), row.candyPack);
    EXPECT_EQ(block->CanBeCrushedByNearSlot(), row.near);
    // The crane is refused by each class in the table, so it needs no column.
    EXPECT_FALSE(block->EnableBoosterCandyCrane());
  }
  // The road piece is not made from a kind in the table, so it is built directly. The combined
  // condition is false only if all three answers are false.
  ConnectionObj road;
  EXPECT_FALSE(road.EnableBoosterHammer() || road.EnableBoosterCandyPack() || road.CanBeCrushedByNearSlot());
}

// Runs of kinds that share a class are tested at both ends, such as 3 and 8 for CandyFactory or 21
// and 35 for Dig. Dig has a second run from 42 to 50, with other classes in between. An empty name
// means that the kind has no class.
TEST_F(ObstacleTest, KindsAndTheirClasses) {
  const std::vector<std::pair<int, const char*>> table{
      {0, ""},         {1, "ChocolateJail"},    {2, "FruitsBox"},       {3, "CandyFactory"},  {8, "CandyFactory"},
      {9, "Crunky"},   {11, "Crunky"},          {12, ""},               {13, ""},             {14, ""},
      {15, "RescueFriend"}, {16, "Crow"},       {17, "MagicalCrow"},    {18, "PastryBag"},    {19, "Ribbon"},
      {20, ""},        {21, "Dig"},             {35, "Dig"},            {36, "GreenSlimeParent"},
      {37, "GreenSlimeChild"}, {38, "DigBlank"}, {39, "MilkCarton"},    {40, "Pocket"},       {41, "Yarn"},
      {42, "Dig"},     {50, "Dig"},             {51, "SpriteDrink"},    {68, "SpriteDrink"},
      {69, "NumberChocolateBlock"}, {75, "NumberChocolateBlock"}, {76, ""},
  };
  // The kinds are cast from plain numbers, so a value inserted into the enum, which would shift
  // those after it, fails here.
  for (auto [kind, name] : table) EXPECT_EQ(BlockInterface::ClassNameOf(static_cast<IBlockType>(kind)), name) << kind;
}

TEST_F(ObstacleTest, OneHitPerBoardChange) {
  Build({"O2.3 E"});
  auto* crunky = BlockAt<Crunky>(0, 0);
  ASSERT_NE(crunky, nullptr);
  EXPECT_EQ(crunky->level, 3);
  // Setting up uses up the crunky's hit for the current board change, so the BlockCrush that
  // follows leaves the level at 3.
  crunky->Initialize();  // set up again now, as an obstacle made during play is
  board->BlockCrush(0, 0, false, -1, -1);  // the board change it was set up in
  EXPECT_EQ(crunky->level, 3);
  Hit(0, 0);
  board->BlockCrush(0, 0, false, -1, -1);  // a bomb and the match beside it, one cascade step
  // The third blow in the same board change, this time from the neighbouring cell. Hit, the direct
  // crush and this one together take a single level, 3 to 2, so the limit holds across different
  // ways of being hit.
  board->SlotCrush(1, 0, true, ScoreType::Match3, true, 0, 2, Side::Null, false, -1);
  EXPECT_EQ(crunky->level, 2);
  Hit(0, 0);
  EXPECT_EQ(crunky->level, 1);
}

// One cell code, the number of hits that must destroy its block, and the goal that the destruction
// lowers.
struct HitPointCase {
  const char* code;
  int hits;
  CollectBlockType goal;  // Null: counts none
};

TEST_F(ObstacleTest, HitPointsAndGoalsOfCrunkiesAndDiggingBlocks) {
  const std::vector<HitPointCase> cases{
      {"O2.1", 1, CollectBlockType::Crunky},  {"O2.2", 2, CollectBlockType::Crunky},
      {"O2.3", 3, CollectBlockType::Crunky},  {"O8.H1", 1, CollectBlockType::Null},
      {"O8.H2", 2, CollectBlockType::Null},   {"O8.H3", 3, CollectBlockType::Null},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The test framework sets up only once per test, so each row gets its new board by hand.
    // Tearing down first closes the board already open, and the set-up after it leaves one for the
    // framework's own final tear-down.
    TearDown();
    SetUp();
    Build({std::string(c.code) + " N1"});
    SetGoal(CollectBlockType::Crunky, 5);
    BlockInterface* block = At(0, 0)->GetBlock();
    ASSERT_NE(block, nullptr);
    // The block closes its cell to gravity. The flag has to come back with the removal, or the
    // empty cell would stay shut to falling chips.
    EXPECT_FALSE(At(0, 0)->gravity);
    // All hits but the last. With one hit point the loop does not run, and the block is simply
    // checked untouched.
    for (int i = 0; i < c.hits - 1; ++i) Hit(0, 0);
    EXPECT_FALSE(block->destroying);
    EXPECT_EQ(At(0, 0)->GetBlock(), block);
    Hit(0, 0);
    EXPECT_TRUE(block->destroying);
    // Taken while the object still exists: the plain pointer must not be used once the block is
    // destroyed, but the weak reference can then be asked whether it is gone.
    engine::WeakRef<engine::GameObject> object(block->gameObject());
    Settle();
    EXPECT_EQ(At(0, 0)->GetBlock(), nullptr);
    EXPECT_TRUE(At(0, 0)->gravity);
    EXPECT_EQ(board->boardData->blocks.At(0, 0), IBlockType::None);
    EXPECT_EQ(Goal(CollectBlockType::Crunky), c.goal == CollectBlockType::Crunky ? 4 : 5);
    // 110 frames are 2.2 s, enough for the longer of the two delays.
    Engine::StepFrames(110);  // destroyed 1 s (crunky) or 2 s (digging) after its removal
    EXPECT_EQ(object.Get(), nullptr);
    // A late hit on the emptied cell must not lower the goal again: a crunky's goal stays at 4,
    // and the digging blocks leave it at 5.
    Hit(0, 0);
    EXPECT_EQ(Goal(CollectBlockType::Crunky), c.goal == CollectBlockType::Crunky ? 4 : 5);
  }
}

TEST_F(ObstacleTest, CrushNextDoorReachesOnlyObstaclesThatAllowIt) {
  Build({"O2.2 N1 O1"});
  game->EventCounter();
  // The chip in the middle has the crunky on its left and the jail on its right, so a single crush
  // shows both outcomes.
  board->SlotCrush(1, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1);
  EXPECT_EQ(BlockAt<Crunky>(0, 0)->level, 1);   // a crunky is hit from next door
  EXPECT_FALSE(BlockAt<ChocolateJail>(2, 0)->destroying);  // a jail is not
  // The crunky's earlier hit plays no part now. The new board change comes before a crush on the
  // jail's own cell, which does destroy it.
  game->EventCounter();
  board->SlotCrush(2, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1);
  EXPECT_TRUE(BlockAt<ChocolateJail>(2, 0)->destroying);
}

TEST_F(ObstacleTest, JailKeepsItsChipUntilItsOneHitFreesIt) {
  Build({"N4:O1", "E"});
  SetGoal(CollectBlockType::ChocolateJail, 2);
  Settle();
  Chip* chip = ChipAt(0, 1);
  ASSERT_NE(chip, nullptr);
  auto* jail = BlockAt<ChocolateJail>(0, 1);
  // The jail switches off the gravity of its slot. That is what holds the chip above the empty
  // cell (0, 0).
  EXPECT_FALSE(At(0, 1)->slotGravity->Enabled());
  Engine::StepFrames(30);
  EXPECT_EQ(ChipAt(0, 1), chip);  // it does not fall out of the jail
  game->EventCounter();
  board->SlotCrush(0, 1, true, ScoreType::Match3, true, 0, 3, Side::Null, false, -1);
  EXPECT_TRUE(jail->destroying);
  EXPECT_FALSE(chip->destroing);  // the hit went to the jail
  EXPECT_EQ(Goal(CollectBlockType::ChocolateJail), 1);  // counted at once
  EXPECT_FALSE(game->canMakeChocolateJail);
  // 24 frames are 0.48 s, one short of the limit. The single step after them makes 25 frames, or
  // 0.5 s, and takes the jail away, so a delay changed by one frame fails the test.
  Engine::StepFrames(24);
  EXPECT_EQ(At(0, 1)->GetBlock(), jail);  // it stands for 0.5 s
  Engine::Step();
  EXPECT_EQ(At(0, 1)->GetBlock(), nullptr);
  EXPECT_TRUE(At(0, 1)->slotGravity->Enabled());
  Settle();
  EXPECT_EQ(ChipAt(0, 0), chip);  // free: it falls
  EXPECT_FALSE(chip->destroing);
  EXPECT_TRUE(chip->IsMatchable());
}

TEST_F(ObstacleTest, EachCartonHitRaisesTheMilkARowUntilTheBells) {
  Build({"E E E", "E E E", "O10 O10 O10"}, GoalTarget::CollectCracker);
  // From 0 to a target of 2, two hits fill the milk. Both go to the same carton, as it is the
  // number of hits that counts and not the number of cartons.
  game->curOreoMilkHeight = 0;
  game->targetOreoMilkHeight = 2;
  engine::GameObject* bell = engine::GameObject::Create("CowBell");
  engine::WeakRef<engine::GameObject> bellRef(bell);
  board->listCowBell.push_back(bell);
  ASSERT_EQ(board->listMilkCarton.size(), 3u);
  auto* first = BlockAt<MilkCarton>(0, 0);
  board->BlockCrush(0, 0, false, -1, -1);  // no hit stamp: every hit counts
  EXPECT_EQ(game->curOreoMilkHeight, 1);
  // The height is the topmost row covered: height 1 turns on the layer at y = 1 and leaves y = 2
  // off until the second hit.
  EXPECT_TRUE(At(1, 1)->MilkLayer->Enabled());
  EXPECT_FALSE(At(1, 2)->MilkLayer->Enabled());
  EXPECT_FALSE(game->canMakeOreoCracker);
  board->BlockCrush(0, 0, false, -1, -1);
  EXPECT_EQ(game->curOreoMilkHeight, 2);
  EXPECT_TRUE(At(1, 2)->MilkLayer->Enabled());
  // Reaching the target height ends the whole stage at once: crackers may be made, and the three
  // cartons leave the board, including the two that were never hit. Both lists must be emptied
  // too, so that nothing keeps pointers to removed pieces.
  EXPECT_TRUE(game->canMakeOreoCracker);
  EXPECT_TRUE(first->destroying);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(x, 0)->GetBlock(), nullptr) << x;
  EXPECT_TRUE(board->listMilkCarton.empty());
  EXPECT_TRUE(board->listCowBell.empty());
  Engine::Step();
  EXPECT_EQ(bellRef.Get(), nullptr);
}

TEST_F(ObstacleTest, DrinkIsWornDownOnlyByItsOwnColour) {
  Build({"O11.1.H3 E"});  // red, 3 levels
  SetGoal(CollectBlockType::CarbonatedDrink, 3);
  auto* drink = BlockAt<SpriteDrink>(0, 0);
  ASSERT_NE(drink, nullptr);
  // The colour in the cell code counts from 1 but ids count from 0, so O11.1 gives DrinkID 0 and
  // is worn down by crush id 0.
  EXPECT_EQ(drink->DrinkID, 0);
  EXPECT_EQ(drink->Level, 3);
  EXPECT_EQ(drink->blockType, IBlockType::SpriteDrink_1_HP3);
  // The hit comes with a new board change, so only the wrong colour can be what protects the
  // drink.
  Hit(0, 0, 4);  // blue
  EXPECT_EQ(drink->Level, 3);
  Hit(0, 0, 0);  // red
  EXPECT_EQ(drink->Level, 2);
  // The kind follows the level down, so code that reads blockType sees the drink as it now is.
  EXPECT_EQ(drink->blockType, IBlockType::SpriteDrink_1_HP2);
  game->EventCounter();
  // A crush can carry two colours, and a match with either is enough: 5 does not fit this drink, 0
  // does.
  board->BlockCrush(0, 0, false, 5, 0);  // red as the second id
  EXPECT_EQ(drink->Level, 1);
  // Takes no colour into account. It clears the last level, frees the cell within the call and
  // lowers the goal from 3 to 2.
  drink->CrushByForce();
  EXPECT_EQ(At(0, 0)->GetBlock(), nullptr);
  EXPECT_EQ(Goal(CollectBlockType::CarbonatedDrink), 2);
  drink->CrushByForce();  // gone already
  EXPECT_EQ(Goal(CollectBlockType::CarbonatedDrink), 2);
}

TEST_F(ObstacleTest, NumberChocolatesOpenOneAfterAnother) {
  Build({"O13.1:1 O13.2:2 O13.3:3", "N1 N2 N3"});
  SetGoal(CollectBlockType::NumberChocolate, 3);
  ASSERT_EQ(board->listNumberChocolate.size(), 3u);
  EXPECT_EQ(ChipAt(0, 1), nullptr);
  // Opens only the block with order number 1: it leaves its cell and a chip takes its place. The
  // other two remain blocks.
  game->ActiveNumberChocolate(1);
  auto* first = dynamic_cast<NumberChocolateChip*>(ChipAt(0, 1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(first->inOrder, 1);
  EXPECT_EQ(first->gameObject()->Name(), "NumberChocolate_0x1");
  EXPECT_EQ(At(0, 1)->GetBlock(), nullptr);
  EXPECT_NE(BlockAt<NumberChocolateBlock>(1, 1), nullptr);
  EXPECT_NE(BlockAt<NumberChocolateBlock>(2, 1), nullptr);
  Settle();
  EXPECT_EQ(ChipAt(0, 1), first);  // the chip below holds it up

  // Another chip being destroyed meanwhile keeps its own match count.
  ChipAt(2, 0)->SetIsMatching(true);
  first->DestroyChip(-1, Side::Null, false);
  // One for the chip marked at (2, 0) and one for the chocolate now being destroyed.
  EXPECT_EQ(game->matching, 2);
  // The next chocolate does not open in the same call. It waits until the first is gone, 0.1 s
  // later.
  EXPECT_EQ(ChipAt(1, 1), nullptr);
  Engine::StepFrames(5);  // 0.1 s
  EXPECT_EQ(ChipAt(0, 1), nullptr);
  auto* second = dynamic_cast<NumberChocolateChip*>(ChipAt(1, 1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->id, 1);
  EXPECT_NE(BlockAt<NumberChocolateBlock>(2, 1), nullptr);
  EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 2);
  // The chocolate gave back only its own count, 2 to 1. A reset to 0 would lose the marked chip,
  // which is still matching.
  EXPECT_EQ(game->matching, 1);
  ChipAt(2, 0)->SetIsMatching(false);

  second->DestroyChip(-1, Side::Null, false);
  Engine::StepFrames(5);
  // The chain goes on without another call to ActiveNumberChocolate: destroying each chip opens
  // the one with the next number.
  EXPECT_NE(dynamic_cast<NumberChocolateChip*>(ChipAt(2, 1)), nullptr);
  EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 1);
  EXPECT_EQ(game->matching, 0);
}

TEST_F(ObstacleTest, DugOutItemsFlyToTheirOwnGoal) {
  const std::vector<std::pair<const char*, CollectBlockType>> cases{
      {"O8.H1.C1", CollectBlockType::DiggingCandy},
      {"O8.G1.T1", CollectBlockType::DiggingTreasure_G1},
      {"O8.S1.T1", CollectBlockType::DiggingTreasure_G2},
      {"O8.B1.T1", CollectBlockType::DiggingTreasure_G3},
  };
  for (const auto& [code, goal] : cases) {
    SCOPED_TRACE(code);
    TearDown();
    SetUp();
    Build({std::string(code)});
    // All four goals start at 2, so an item that flies to the wrong one shows up as a 1 in the
    // wrong place.
    for (auto g : {CollectBlockType::DiggingCandy, CollectBlockType::DiggingTreasure_G1,
                   CollectBlockType::DiggingTreasure_G2, CollectBlockType::DiggingTreasure_G3})
      SetGoal(g, 2);
    Hit(0, 0);
    Engine::StepFrames(25);  // the item shows for 0.5 s, then flies
    // The goal is lowered in two steps. The expected value drops from 2 to 1 at take-off, while
    // the goal itself stays at 2 until the item lands, so code that looks ahead and code that
    // shows the count see different numbers during the flight.
    EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(goal)], 1);
    EXPECT_EQ(game->throwingCollectItemCount, 1);
    EXPECT_EQ(Goal(goal), 2);
    EXPECT_GT(Settle(), 10);
    for (auto g : {CollectBlockType::DiggingCandy, CollectBlockType::DiggingTreasure_G1,
                   CollectBlockType::DiggingTreasure_G2, CollectBlockType::DiggingTreasure_G3})
      EXPECT_EQ(Goal(g), g == goal ? 1 : 2);
    EXPECT_EQ(At(0, 0)->GetBlock(), nullptr);
  }
}

TEST_F(ObstacleTest, FiveMovesBlockAddsItsMovesOnArrival) {
  Build({"O8.H1.B2"});
  game->SetMoveCount(10);
  Hit(0, 0);
  // The moves are under way but not yet given: CanIWait answers false and the count stays at 10.
  // On landing they are added, 10 + 5 = 15, and the throw count returns to 0.
  EXPECT_EQ(game->throwingMoveEffectCount, 1);
  EXPECT_FALSE(game->CanIWait());
  EXPECT_EQ(game->MoveCount(), 10);
  EXPECT_TRUE(game->IsGettingItem);
  EXPECT_GT(Settle(), 10);
  EXPECT_EQ(game->MoveCount(), 15);
  EXPECT_EQ(hud->shownMoveCount, 15);
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
}

TEST_F(ObstacleTest, FiveMovesAreNotLostWhenTheirFlightIsCut) {
  Build({"O8.H1.B2"});
  game->SetMoveCount(10);
  Hit(0, 0);
  Engine::StepFrames(3);
  // Destroying the hud's object cuts the flight after 0.06 s. The moves must still be added, and
  // the throw count must still fall, or it would stand for a flight that never lands.
  engine::GameObject::Destroy(hud->gameObject());
  Engine::Step();
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
  EXPECT_EQ(game->MoveCount(), 15);
}

TEST_F(ObstacleTest, SmallDiggingBombInACornerCrushesItsDiamondOnTheBoard) {
  Build({"N1 N2 N3", "N4 N5 N6", "O8.H1.B1 N1 N2"});
  Settle();
  std::vector<Chip*> before;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) before.push_back(ChipAt(x, y));
  // A diamond of distance 2 has 13 cells, and from this corner 7 of them lie off the board and
  // must be passed over. The checks run before any frame passes, so no refill can hide the result.
  // A cell already empty counts as crushed.
  Hit(0, 0);
  // Within distance 2 of (0, 0): (1, 0), (2, 0), (0, 1), (1, 1), (0, 2).
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}})
    EXPECT_TRUE(ChipAt(x, y) == nullptr || ChipAt(x, y)->destroing) << x << "," << y;
  // Distance is the steps across plus the steps up. (2, 1) and (1, 2) are 3 away and (2, 2) is 4,
  // so they are spared, while (1, 1) at 2 is not.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {2, 2}})
    EXPECT_FALSE(ChipAt(x, y)->destroing) << x << "," << y;
  Settle();
  EXPECT_EQ(At(0, 0)->GetBlock(), nullptr);
  // Each chip the bomb destroyed must have given back its match count, or the board would seem
  // busy for good.
  EXPECT_EQ(game->matching, 0);
}

TEST_F(ObstacleTest, ColumnClearingBlockCrushesItsColumnButItsOwnCell) {
  Build({"N1 N2", "N3 N4", "O8.H1.B3 N5", "N6 N1"});
  Settle();
  // The block is in the second row from the bottom, so the clearing has to run both ways from it:
  // down to y = 0 and up to y = 2 and 3. The other column is untouched.
  Hit(0, 1);
  EXPECT_TRUE(ChipAt(0, 0)->destroing);
  EXPECT_TRUE(ChipAt(0, 2)->destroing);
  EXPECT_TRUE(ChipAt(0, 3)->destroing);
  for (int y = 0; y < 4; ++y) EXPECT_FALSE(ChipAt(1, y)->destroing) << y;
  EXPECT_GT(game->Score(), 0);
}

TEST_F(ObstacleTest, RescuedFriendCountsEvenWithoutItsFlyingEffect) {
  Build({"O5 E"});
  SetGoal(CollectBlockType::RescueFriend, 1);
  EXPECT_EQ(board->remainRescueFriendInBoard, 1);
  auto* friendBlock = BlockAt<RescueFriend>(0, 0);
  board->BlockCrush(0, 0, true, -1, -1);
  EXPECT_FALSE(friendBlock->destroying);  // only the road frees it
  friendBlock->Rescue();
  // As with dug-out items, the expected value falls when the rescue starts, but the goal follows
  // only after 1 s: at frame 49 it is still 1, at frame 50 it is 0.
  EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::RescueFriend)], 0);
  Engine::StepFrames(49);
  EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 1);
  Engine::Step();  // 1 s
  EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 0);
  EXPECT_EQ(board->remainRescueFriendInBoard, 0);
  EXPECT_EQ(At(0, 0)->GetBlock(), nullptr);
}

TEST_F(ObstacleTest, FriendGoneMidRescueStillCounts) {
  Build({"O5"});
  SetGoal(CollectBlockType::RescueFriend, 1);
  BlockAt<RescueFriend>(0, 0)->Rescue();
  Engine::StepFrames(10);
  // The friend's object is destroyed after 0.2 s, well before the second is over. The goal must be
  // counted then, or the level could never reach it.
  engine::GameObject::Destroy(At(0, 0)->GetBlock()->gameObject());
  Engine::Step();
  EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 0);
}

TEST_F(ObstacleTest, PocketCountsEachCandyThatRollsIn) {
  Build({"O12 E"});
  SetGoal(CollectBlockType::PocketCandy, 3);
  auto* pocket = BlockAt<Pocket>(0, 0);
  ASSERT_NE(pocket, nullptr);
  EXPECT_EQ(pocket->blockType, IBlockType::Pocket);
  // Two candies from different sides are in flight together. Each is thrown and counted on its
  // own, taking the goal from 3 to 1.
  pocket->GoalIn(Side::Right);
  pocket->GoalIn(Side::Top);
  EXPECT_EQ(game->throwingCollectItemCount, 2);
  EXPECT_GT(Settle(), 10);
  EXPECT_EQ(Goal(CollectBlockType::PocketCandy), 1);
  EXPECT_EQ(At(0, 0)->GetBlock(), pocket);  // the pocket stays
  // The flying effects come from a pool, and a count of 0 shows that both went back after landing.
  EXPECT_EQ(engine::Pools::Get("GamePlaying").SpawnedCount(), 0);
}

TEST_F(ObstacleTest, RoadPieceFliesItselfToItsGoal) {
  Build({"E E"}, GoalTarget::Pennivale);
  SetGoal(CollectBlockType::PennivaleConnect, 1);
  engine::GameObject* item = engine::GameObject::Create("Road");
  engine::WeakRef<engine::GameObject> itemRef(item);
  auto* road = item->AddComponent<ConnectionObj>();
  // The slot is set and the piece placed before Initialize, because Initialize closes the gravity
  // of that slot.
  road->slot = At(1, 0);
  At(1, 0)->SetBlock(road);
  road->Initialize();
  EXPECT_FALSE(At(1, 0)->gravity);
  // The cell is freed within the call, while the object itself lives on to fly. It is gone only
  // after it has arrived and lowered the goal.
  road->Rescue();
  EXPECT_EQ(At(1, 0)->GetBlock(), nullptr);
  EXPECT_TRUE(At(1, 0)->gravity);
  Settle();
  EXPECT_EQ(Goal(CollectBlockType::PennivaleConnect), 0);
  EXPECT_EQ(itemRef.Get(), nullptr);
}

TEST_F(ObstacleTest, BlanksAndBoxesIgnoreHits) {
  Build({"O1 E"});
  engine::GameObject* blankItem = ContentAssistant::main->GetItem("Obstacle_D_Blank");
  auto* blank = blankItem->GetComponent<DigBlank>();
  blank->slot = At(1, 0);
  At(1, 0)->SetBlock(blank);
  blank->Initialize();
  // Each hit has a new board change, so it is not the one-hit limit that saves the blank.
  for (int i = 0; i < 3; ++i) Hit(1, 0);
  EXPECT_EQ(At(1, 0)->GetBlock(), blank);
  EXPECT_FALSE(blank->destroying);

  engine::GameObject* holder = engine::GameObject::Create("Box");
  holder->SetActive(false);
  auto* box = static_cast<FruitsBox*>(BlockInterface::AddBlockComponent(holder, IBlockType::FruitsBox));
  holder->SetActive(true);
  // The box gets the slot without SetBlock, so the jail remains the cell's block and the box has
  // to be called directly. Its Initialize still closes the slot's gravity, and its RemoveBlock
  // opens it again.
  box->slot = At(0, 0);
  Hit(0, 0);  // the jail's hit; the box is not on the board
  box->Initialize();
  EXPECT_FALSE(At(0, 0)->gravity);
  box->BlockCrush(0, 0);
  box->RemoveBlock();
  EXPECT_TRUE(At(0, 0)->gravity);
}

TEST_F(ObstacleTest, JailCrushEffectIsReadyBeforeTheFirstCrush) {
  Build({"N1:O1"});
  // One copy of the crush effect waits in the pool as soon as the board is built, so the first
  // crush does not have to make it during play.
  EXPECT_EQ(engine::Pools::Get("GamePlaying").DespawnedCount(PieceTemplates::kChocolateJailCrush), 1);
  Hit(0, 0);
  EXPECT_EQ(engine::Pools::Get("GamePlaying").SpawnedCount(), 1);
  // 70 frames are 1.4 s, just past the 1.35 s after which the effect returns to the pool.
  Engine::StepFrames(70);  // back after 1.35 s
  EXPECT_EQ(engine::Pools::Get("GamePlaying").SpawnedCount(), 0);
}

}  // namespace
