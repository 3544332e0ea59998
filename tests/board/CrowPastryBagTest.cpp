// Crows and pastry bags between turns: the crow's swap with a chip beside it
// and its leaving, the magical crow eating a special, the bag's cadence, stun
// and targets, the board lock while they act, and rows naming obstacles the
// game cannot build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/pieces/ChocolateJail.h"
#include "board/pieces/Crow.h"
#include "board/pieces/MagicalCrow.h"
#include "board/pieces/PastryBag.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "level/LevelDataError.h"
#include "support/BoardFixture.h"

using engine::Engine;
using Rows = std::vector<std::string>;

namespace {

class CrowPastryBagTest : public BoardTest {
 protected:
  template <class T>
  T* BlockAt(int x, int y) const {
    Slot* cell = At(x, y);
    return cell != nullptr ? dynamic_cast<T*>(cell->GetBlock()) : nullptr;
  }
  // Runs one between-turn step to its end; the frames it took.
  int Run(engine::Routine step, int frames = 1000) {
    engine::RoutineHandle h = engine::Scheduler::Shared().Start(std::move(step));
    return Engine::StepUntil([&h] { return !h.IsRunning(); }, frames);
  }
  // The lock seen on each frame while `step` runs: isPlaying, isLockDrop and
  // animate > 0, as "PDA" letters where set (lower case where clear).
  std::vector<std::string> LockWhile(engine::Routine step) {
    std::vector<std::string> seen;
    engine::RoutineHandle h = engine::Scheduler::Shared().Start(std::move(step));
    for (int i = 0; i < 1000 && h.IsRunning(); ++i) {
      Engine::Step();
      std::string s = std::string(game->isPlaying ? "P" : "p") + (game->isLockDrop ? "D" : "d") +
                      (game->animate > 0 ? "A" : "a");
      if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    return seen;
  }
  int Jails() const {
    int n = 0;
    for (const auto& [key, ref] : board->slots)
      if (Slot* cell = ref.Get(); cell != nullptr && dynamic_cast<ChocolateJail*>(cell->GetBlock()) != nullptr) ++n;
    return n;
  }
  // One turn of the bags, as the pass runs it after a quiet move.
  void BagTurn() {
    game->canMakeChocolateJail = true;
    ASSERT_GE(Run(game->DoShotPastryBag()), 0);
  }
};

TEST_F(CrowPastryBagTest, CrowSwapsWithTheOnlyChipItMayTake) {
  struct Case {
    const char* name;
    Rows rows;
    int crowX, crowY;  // where the crow stands after its turn
  };
  // The crow starts at (1, 0); beside it only gaps, empty cells or obstacles,
  // except in the cases with a chip.
  const Case cases[] = {
      {"walled in", {"0 N2:O1 0", "O2.1 O4 E"}, 1, 0},
      {"one chip on the right", {"0 E 0", "0 O4 N3"}, 2, 0},
      {"one chip above", {"0 N3 0", "0 O4 0"}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.rows);
    Settle();
    auto* crow = BlockAt<Crow>(1, 0);
    ASSERT_NE(crow, nullptr);
    Chip* chip = ChipAt(c.crowX, c.crowY);
    ASSERT_GE(Run(game->DoMoveCrow()), 0);
    EXPECT_EQ(BlockAt<Crow>(c.crowX, c.crowY), crow);
    EXPECT_EQ(crow->slot.Get(), At(c.crowX, c.crowY));
    EXPECT_FALSE(At(c.crowX, c.crowY)->gravity);
    EXPECT_EQ(board->boardData->blocks.At(c.crowX, c.crowY), IBlockType::Crow);
    if (c.crowX == 1 && c.crowY == 0) continue;
    // The chip took the crow's old cell, and the cell falls again.
    EXPECT_EQ(ChipAt(1, 0), chip);
    EXPECT_EQ(At(1, 0)->GetBlock(), nullptr);
    EXPECT_TRUE(At(1, 0)->gravity);
    EXPECT_EQ(board->boardData->blocks.At(1, 0), IBlockType::None);
    EXPECT_EQ(chip->gameObject()->Position(), At(1, 0)->gameObject()->Position());
    EXPECT_FALSE(chip->isLockOnCrowMove);
    EXPECT_EQ(crow->gameObject()->Position(), At(c.crowX, c.crowY)->gameObject()->Position());
  }
}

TEST_F(CrowPastryBagTest, TwoCrowsNeverTakeTheSameChip) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    engine::Random::Gameplay().Seed(seed);
    Build({"O4 N1 O4"});
    Settle();
    ASSERT_GE(Run(game->DoMoveCrow()), 0);
    ASSERT_EQ(board->listCrowBlock.size(), 2u);
    // One crow swapped into the middle; the other stayed at its end.
    EXPECT_NE(BlockAt<Crow>(1, 0), nullptr);
    const bool leftMoved = BlockAt<Crow>(0, 0) == nullptr;
    EXPECT_NE(ChipAt(leftMoved ? 0 : 2, 0), nullptr);
    EXPECT_NE(BlockAt<Crow>(leftMoved ? 2 : 0, 0), nullptr);
  }
}

TEST_F(CrowPastryBagTest, CrowStepHoldsTheBoardForItsWalk) {
  Build({"O4 N1"});
  Settle();
  game->isPlaying = true;
  // Quiet first, then held for the walk and 0.1 s more, then quiet again.
  EXPECT_EQ(LockWhile(game->DoMoveCrow()), (std::vector<std::string>{"Pda", "pDA", "Pda"}));
  game->isPlaying = true;
  int held = 0;
  engine::RoutineHandle h = engine::Scheduler::Shared().Start(game->DoMoveCrow());
  for (int i = 0; i < 500 && h.IsRunning(); ++i) {
    Engine::Step();
    if (game->isLockDrop) ++held;
  }
  // 0.683 s at 50 frames a second.
  EXPECT_NEAR(held, 35, 2);
}

TEST_F(CrowPastryBagTest, HitCrowLeavesAndCountsItsGoal) {
  struct Case {
    const char* code;
    CollectBlockType goal;
    int goalBefore, goalAfter;
  };
  const Case cases[] = {
      {"O4", CollectBlockType::Crow, 2, 1},
      {"O7", CollectBlockType::MagicalCrow, 1, 0},
      // Nothing left to collect: it flies off and counts nothing.
      {"O4", CollectBlockType::Crow, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " goal " + std::to_string(c.goalBefore));
    Build({std::string(c.code) + " N1"});
    SetGoal(c.goal, c.goalBefore);
    Settle();
    game->EventCounter();
    EXPECT_TRUE(board->BlockCrush(0, 0, false, -1, -1));
    EXPECT_FALSE(board->BlockCrush(0, 0, false, -1, -1));  // one hit is all it takes
    EXPECT_TRUE(board->listCrowBlock.empty());
    // The hit plays for 0.583 s before the crow leaves its cell.
    Engine::StepFrames(25);
    EXPECT_NE(At(0, 0)->GetBlock(), nullptr);
    Settle(1000);
    Engine::StepFrames(100);
    EXPECT_EQ(At(0, 0)->GetBlock(), nullptr);
    EXPECT_TRUE(At(0, 0)->gravity);
    EXPECT_EQ(Goal(c.goal), c.goalAfter);
  }
}

TEST_F(CrowPastryBagTest, MagicalCrowEatsASpecialAndStays) {
  Build({"0 E", "O7 N1"});
  Settle();
  Chip* bomb = board->AddPowerup(1, 0, Powerup::ColorHBomb, -1);
  ASSERT_NE(bomb, nullptr);
  auto* crow = BlockAt<MagicalCrow>(0, 0);
  ASSERT_NE(crow, nullptr);
  const int frames = Run(game->DoMoveCrow());
  EXPECT_EQ(game->magicalCrowHitCount, 1);
  EXPECT_EQ(BlockAt<MagicalCrow>(0, 0), crow);
  // The bomb is taken off without going off, and nothing refills its cell.
  EXPECT_EQ(Board(2, 2), (Rows{"0 E", "E E"}));
  // 0.683 s and 0.4 s more for the hit, after the settled wait.
  EXPECT_GE(frames, 54);

  // Beside only plain chips it walks like a crow.
  Build({"E E", "O7 N1"});
  Settle();
  crow = BlockAt<MagicalCrow>(0, 0);
  ASSERT_GE(Run(game->DoMoveCrow()), 0);
  EXPECT_EQ(game->magicalCrowHitCount, 0);
  EXPECT_EQ(BlockAt<MagicalCrow>(1, 0), crow);
  EXPECT_EQ(Board(2, 1), Rows{"N1 E"});
}

TEST_F(CrowPastryBagTest, BagShootsOnEveryThirdTurnAndAHitPutsItOff) {
  struct Case {
    const char* name;
    int hitAfterTurn;  // 0: never hit
    std::vector<int> shotTurns;
  };
  const Case cases[] = {
      {"never hit", 0, {3, 6, 9}},
      {"hit after its 2nd turn", 2, {4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({"N1 N2 N3 N4 N5", "N2 N3 N4 N5 N1", "R:O6.2.1 N4 N5 N1 N2"});
    Settle();
    auto* bag = BlockAt<PastryBag>(0, 0);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->makeTurnCount, 2);
    std::vector<int> shots;
    for (int turn = 1; turn <= 9; ++turn) {
      const int before = Jails();
      BagTurn();
      if (Jails() > before) shots.push_back(turn);
      if (turn == c.hitAfterTurn) {
        game->EventCounter();
        board->BlockCrush(0, 0, false, -1, -1);
        EXPECT_TRUE(bag->isStunned);
        Engine::StepFrames(40);
      }
    }
    EXPECT_EQ(shots, c.shotTurns);
    EXPECT_EQ(BlockAt<PastryBag>(0, 0), bag);  // hit or not, it stays
  }
}

TEST_F(CrowPastryBagTest, ShotLocksTheBoardWhileTheChocolateFlies) {
  Build({"N1 N2", "R:O6.0.1 N3"});
  Settle();
  game->canMakeChocolateJail = true;
  game->isPlaying = true;
  EXPECT_EQ(LockWhile(game->DoShotPastryBag()), (std::vector<std::string>{"Pda", "pDa", "Pda"}));
  EXPECT_EQ(Jails(), 1);
  game->canMakeChocolateJail = true;
  int held = 0;
  engine::RoutineHandle h = engine::Scheduler::Shared().Start(game->DoShotPastryBag());
  for (int i = 0; i < 500 && h.IsRunning(); ++i) {
    Engine::Step();
    if (game->isLockDrop) ++held;
  }
  // 0.567 + 1.08 + 0.02 + 1.083 s.
  EXPECT_NEAR(held, 139, 3);
  EXPECT_EQ(Jails(), 2);
}

TEST_F(CrowPastryBagTest, BagJailsOnlyPlainCellsAndStillRestartsItsCount) {
  // A refill source, a jailed chip, a rail loop and a tunnel: nothing to jail.
  Build({"N1:RAIL1100 N2:RAIL0100 N3:TN1", "R:O6.1.1 N4:O1 N5:G"});
  Settle();
  auto* bag = BlockAt<PastryBag>(0, 0);
  ASSERT_NE(bag, nullptr);
  BagTurn();
  EXPECT_EQ(bag->currentTurnCount, 1);
  BagTurn();
  EXPECT_EQ(bag->currentTurnCount, 0);
  EXPECT_EQ(Jails(), 1);
}

TEST_F(CrowPastryBagTest, NoBagTakesItsTurnAfterAJailWasCollected) {
  Build({"N1 N2", "R:O6.0.1 N3"});
  Settle();
  auto* bag = BlockAt<PastryBag>(0, 0);
  game->canMakeChocolateJail = false;
  ASSERT_GE(Run(game->DoShotPastryBag()), 0);
  EXPECT_EQ(Jails(), 0);
  EXPECT_EQ(bag->currentTurnCount, 0);
  EXPECT_TRUE(game->canMakeChocolateJail);
  ASSERT_GE(Run(game->DoShotPastryBag()), 0);
  EXPECT_EQ(Jails(), 1);
}

TEST_F(CrowPastryBagTest, ObstaclesTheGameCannotBuildAreTheLevelsFault) {
  // An item the game has no template for: the build names the row and cell
  // and keeps the old board.
  Build({"N1 N2"});
  Slot* before = At(0, 0);
  engine::Templates::Unregister("Eff_Crow_idle");
  MapData::main->CurrentMapBoardData().blocks.At(1, 0) = IBlockType::Crow;
  try {
    board->StartBoard();
    ADD_FAILURE() << "no error";
  } catch (const LevelDataError& e) {
    EXPECT_EQ(e.Field(), "sub-board 0 board_data");
    EXPECT_EQ(e.Position(), "cell (1, 0)");
    EXPECT_EQ(e.Detail(), "the game cannot build obstacle kind 16 (Crow)");
  }
  EXPECT_EQ(At(0, 0), before);

  // A code that names no obstacle at all is the row's fault when it is read.
  try {
    MapBoardData model(BoardRow({"N1 N2:O99"}));
    ADD_FAILURE() << "no error";
  } catch (const LevelDataError& e) {
    EXPECT_EQ(e.Gid(), 1);
    EXPECT_EQ(e.Mid(), 1);
    EXPECT_EQ(e.Field(), "board_data");
    EXPECT_EQ(e.Detail(), "names no obstacle kind");
  }
}

}  // namespace

namespace {

TEST_F(CrowPastryBagTest, TheBetweenTurnPassWalksCrowsAndCountsBags) {
  Build({"O4 N1 0", "R:O6.5.1 N2 N3"});
  Settle();
  auto* crow = BlockAt<Crow>(0, 1);
  auto* bag = BlockAt<PastryBag>(0, 0);
  ASSERT_NE(crow, nullptr);
  ASSERT_NE(bag, nullptr);
  game->canMakeChocolateJail = true;
  ASSERT_GE(Run(game->waitDynamicBoard(false, 0)), 0);
  EXPECT_EQ(BlockAt<Crow>(1, 1), crow);
  EXPECT_EQ(bag->currentTurnCount, 1);
  // The level-start pass moves no crow and lets no bag count.
  game->canMakeChocolateJail = false;
  ASSERT_GE(Run(game->waitDynamicBoard(true, 0)), 0);
  EXPECT_EQ(BlockAt<Crow>(1, 1), crow);
  EXPECT_EQ(bag->currentTurnCount, 1);
  EXPECT_TRUE(game->canMakeChocolateJail);
}

}  // namespace

namespace {

TEST_F(CrowPastryBagTest, TwoMagicalCrowsNeverEatTheSameSpecial) {
  Build({"O7 N1 O7"});
  Settle();
  Chip* bomb = board->AddPowerup(1, 0, Powerup::SimpleBomb, -1);
  ASSERT_NE(bomb, nullptr);
  ASSERT_GE(Run(game->DoMoveCrow()), 0);
  // One ate it; the other found the special taken and nothing else to walk to.
  EXPECT_EQ(game->magicalCrowHitCount, 1);
  EXPECT_EQ(ChipAt(1, 0), nullptr);
  EXPECT_NE(BlockAt<MagicalCrow>(0, 0), nullptr);
  EXPECT_NE(BlockAt<MagicalCrow>(2, 0), nullptr);
}

TEST_F(CrowPastryBagTest, HammeredBagFinishesItsShotThenDies) {
  Build({"N1 N2", "R:O6.0.1 N3"});
  Settle();
  auto* bag = BlockAt<PastryBag>(0, 0);
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->EnableBoosterHammer());
  game->canMakeChocolateJail = true;
  engine::RoutineHandle h = engine::Scheduler::Shared().Start(game->DoShotPastryBag());
  ASSERT_GE(Engine::StepUntil([bag] { return bag->IsShooting(); }, 200), 0);
  bag->CrushByBooster(0);
  EXPECT_TRUE(bag->isCrushed);
  ASSERT_GE(Engine::StepUntil([&h] { return !h.IsRunning(); }, 500), 0);
  EXPECT_EQ(Jails(), 1);  // the shot it had begun lands
  EXPECT_FALSE(game->isLockDrop);
  EXPECT_FALSE(bag->EnableBoosterHammer());
  // Dead, it shoots no more and shrugs off hits, and stays on its cell.
  for (int turn = 0; turn < 3; ++turn) BagTurn();
  game->EventCounter();
  board->BlockCrush(0, 0, false, -1, -1);
  EXPECT_FALSE(bag->isStunned);
  EXPECT_EQ(Jails(), 1);
  EXPECT_EQ(BlockAt<PastryBag>(0, 0), bag);
}

}  // namespace

namespace {

TEST_F(CrowPastryBagTest, StunnedBagStaysInSightDimmedUntilItWakes) {
  Build({"N1 N2", "R:O6.3.1 N3"});
  Settle();
  auto* bag = BlockAt<PastryBag>(0, 0);
  ASSERT_NE(bag, nullptr);
  auto* look = bag->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  game->EventCounter();
  board->BlockCrush(0, 0, false, -1, -1);
  EXPECT_FALSE(look->Enabled());  // the stun starts
  Engine::StepFrames(40);
  EXPECT_TRUE(look->Enabled());
  EXPECT_LT(look->GetColor().r, 1.0f);
  BagTurn();  // spent: still stunned
  EXPECT_TRUE(bag->IsShowingStun());
  EXPECT_EQ(bag->currentTurnCount, 0);
  BagTurn();  // wakes, then counts
  EXPECT_FALSE(bag->IsShowingStun());
  EXPECT_EQ(look->GetColor().r, 1.0f);
  EXPECT_EQ(bag->currentTurnCount, 1);
}

}  // namespace
