// Falls, diagonal slides, drop locks, refill sources and teleports, written
// as the board before and after it settles.
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "support/BoardFixture.h"

using Rows = std::vector<std::string>;

class GravityTest : public BoardTest {
 protected:
  static void Steps(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine::Engine::Step();
  }
};

TEST_F(GravityTest, ChipsFallStraightOrSlideIntoTheRightCells) {
  struct Case {
    const char* name;
    Rows before, after;
  };
  const Case cases[] = {
      {"straight fall down a column", {"N1", "E", "E"}, {"E", "E", "N1"}},
      {"slide into a gap nothing falls into", {"N1 0", "N2 E"}, {"E 0", "N2 N1"}},
      {"a gap with a chip above is filled by that chip", {"N1 N3", "N2 E"}, {"N1 E", "N2 N3"}},
      {"a drop lock holds the chip", {"N1:DDL 0", "N2 E"}, {"N1 0", "N2 E"}},
      {"a falling train slides once the column below is full", {"N1 0", "N4 0", "N2 E"}, {"E 0", "N1 0", "N2 N4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.before);
    ASSERT_GT(Settle(), 0);
    const int columns = static_cast<int>(std::count(c.before[0].begin(), c.before[0].end(), ' ')) + 1;
    EXPECT_EQ(Board(columns, static_cast<int>(c.before.size())), c.after);
    EXPECT_EQ(game->gravity, 0);
  }
}

TEST_F(GravityTest, ScriptedListGivesItsSevenChipsInOrderThenRandomOnes) {
  Rows column(9, "E");
  column[0] = "E:G";
  Build(column, GoalTarget::Score, "08=N1:N2:0:N4:N5:N6:N1");
  ASSERT_GT(Settle(), 0);
  SlotGenerator* source = At(0, 8)->gameObject()->GetComponent<SlotGenerator>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->generatorDropIndex, 7);
  // The first chip made falls furthest: the list reads upward from the bottom.
  const Rows column9 = Board(1, 9);
  EXPECT_EQ(column9[8], "N1");
  EXPECT_EQ(column9[7], "N2");
  EXPECT_EQ(column9[5], "N4");
  EXPECT_EQ(column9[4], "N5");
  EXPECT_EQ(column9[3], "N6");
  EXPECT_EQ(column9[2], "N1");
  for (int i : {0, 1, 6}) EXPECT_EQ(column9[static_cast<size_t>(i)][0], 'N') << i;  // random colours
}

TEST_F(GravityTest, RefillIsTheSameForTheSameSeed) {
  Rows before{"E:G E:G E:G", "E E E", "E E E"};
  Rows first;
  for (int run = 0; run < 2; ++run) {
    engine::Random::Gameplay().Seed(77);
    Build(before);
    ASSERT_GT(Settle(), 0);
    if (run == 0) first = Board(3, 3);
    else EXPECT_EQ(Board(3, 3), first);
  }
  for (const std::string& row : first) EXPECT_EQ(row.find('E'), std::string::npos) << row;
}

TEST_F(GravityTest, RouletteWithoutWeightsAndSourcesUnderAnObstacleGivePlainOrNothing) {
  Build({"E:GS O2.3:G", "E E"});
  ASSERT_GT(Settle(), 0);
  // The roulette without weights gives plain chips, which also slide under
  // the Crunky; the Crunky's own source makes nothing.
  for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
    ASSERT_NE(ChipAt(x, y), nullptr);
    EXPECT_EQ(ChipAt(x, y)->chipType, ChipType::SimpleChip);
  }
  EXPECT_EQ(ChipAt(1, 1), nullptr);
}

TEST_F(GravityTest, TeleportSendsARestingChipToAnEmptyTarget) {
  Build({"N1:DDL 0 E"});
  SlotTeleport* teleport = At(0, 0)->gameObject()->AddComponent<SlotTeleport>();
  teleport->targetID = 3;  // (2, 0)
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(3, 1), (Rows{"E 0 N1"}));
  EXPECT_TRUE(At(2, 0)->teleportTarget);
}

TEST_F(GravityTest, ATeleportedChipShrinksOnItsEntryThenJumpsAndStaysOutOfPlayMeanwhile) {
  // The entry (0, 0) would make a row of three with (1, 0) and (2, 0); the
  // chip above it falls in once the entry is free; the target is (4, 0).
  Build({"N2 0 0 0 0", "N1:DDL N1 N1 0 E"});
  ASSERT_GT(Settle(), 0);
  SlotTeleport* teleport = At(0, 0)->gameObject()->AddComponent<SlotTeleport>();
  teleport->targetID = 5;
  Chip* chip = ChipAt(0, 0);
  Chip* above = ChipAt(0, 1);
  ASSERT_TRUE(chip != nullptr && above != nullptr);
  const float full = chip->gameObject()->LocalScale().x;
  const auto linked = [this] {
    int n = 0;
    for (const auto& [key, ref] : board->slots)
      if (Slot* cell = ref.Get(); cell != nullptr && cell->GetChip() != nullptr) n += 1;
    return n;
  };
  engine::Engine::Step();  // the entry sends its resting chip
  EXPECT_LT(chip->gameObject()->LocalScale().x, full);
  StartFinder();
  // It shrinks at 10 a second on the entry: nothing matches it, nothing
  // falls into its cell, the target stays free.
  const int shrink = static_cast<int>(std::ceil(full / 10 / 0.02f));
  for (int frame = 1; frame < shrink; ++frame) {
    engine::Engine::Step();
    SCOPED_TRACE(frame);
    EXPECT_EQ(ChipAt(0, 0), chip);
    EXPECT_EQ(ChipAt(0, 1), above);
    EXPECT_EQ(ChipAt(4, 0), nullptr);
    EXPECT_EQ(linked(), 4);
  }
  engine::Engine::Step();
  EXPECT_EQ(ChipAt(4, 0), chip);
  EXPECT_EQ(linked(), 4);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(5, 2), (Rows{"E 0 0 0 0", "N2 N1 N1 0 N1"}));
  EXPECT_FLOAT_EQ(chip->gameObject()->LocalScale().x, full);
  EXPECT_TRUE(chip->canMove);
}

TEST_F(GravityTest, AFallStepPointedAtAnotherCellComparesWithThatCell) {
  // The step keeps its cell's object: once pointed at another cell it must
  // judge the chip there against that cell, not against the one it kept.
  Build({"N1 N2", "N3 N4"});
  ASSERT_GT(Settle(), 0);
  SlotGravity* step = At(0, 1)->slotGravity;
  ASSERT_NE(step, nullptr);
  EXPECT_FALSE(step->GravityReaction());  // full below: it stays and keeps (0, 1)
  Chip* moving = ChipAt(1, 1);
  ASSERT_NE(moving, nullptr);
  At(1, 0)->SetChip(nullptr);
  step->slot = At(1, 1);
  EXPECT_TRUE(step->GravityReaction());
  EXPECT_EQ(At(1, 0)->GetChip(), moving);
  step->slot = At(0, 1);
}

TEST_F(GravityTest, AStepAtRestSeesEveryChangeAFullStepWould) {
  // Each board settles, a change comes, and play goes on: with the steps'
  // kept outcomes (at rest, and beside a fall) the board and the gameplay
  // draws after it must be those of steps that take the long way every frame.
  struct Case {
    const char* name;
    Rows before;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a chip taken from under a column", {"N1 N2", "N3 N4", "N5 N6"},
       [this] { engine::GameObject::Destroy(ChipAt(0, 0)->gameObject()); }},
      {"a link emptied under a column", {"N1 N2", "N3 N4", "N5 N6"}, [this] { At(0, 0)->SetChip(nullptr); }},
      {"a link emptied beside a diagonal", {"N1 N2", "N3 N4"}, [this] { At(1, 0)->SetChip(nullptr); }},
      {"a drop lock lifted", {"N1:DDL 0", "N2 E"}, [this] { At(0, 1)->SetDropLock(false); }},
      {"a held chip let go", {"N1 N2", "N3 N4"},
       [this] {
         ChipAt(0, 1)->canMove = false;
         engine::GameObject::Destroy(ChipAt(0, 0)->gameObject());
         Steps(5);
         ChipAt(0, 1)->canMove = true;
       }},
      {"a paused cell resumed", {"N1 N2", "N3 N4"},
       [this] {
         At(0, 0)->isPausingGravity = true;
         engine::GameObject::Destroy(ChipAt(0, 0)->gameObject());
         Steps(5);
         At(0, 0)->isPausingGravity = false;
       }},
      {"a resting chip moved off its cell", {"N1 N2", "N3 N4"},
       [this] { ChipAt(0, 1)->gameObject()->SetPosition(At(0, 1)->gameObject()->Position() + engine::Vec3{0, 30, 0}); }},
      {"a cell taken out below", {"N1 N2", "N3 N4"},
       [this] { engine::GameObject::Destroy(At(0, 0)->gameObject()); }},
      {"a column opened while another falls", {"N1 N2", "N3 N4", "N5 N6"},
       [this] {
         engine::GameObject::Destroy(ChipAt(0, 0)->gameObject());
         Steps(3);
         engine::GameObject::Destroy(ChipAt(1, 0)->gameObject());
       }},
      {"a refill column opened", {"E:G E:G", "N1 N2", "N3 N4"},
       [this] { engine::GameObject::Destroy(ChipAt(1, 0)->gameObject()); }},
      {"a teleport target emptied", {"E 0 N3", "N1:DDL 0 N2"},
       [this] {
         SlotTeleport* teleport = At(0, 0)->gameObject()->AddComponent<SlotTeleport>();
         teleport->targetID = 15;  // (2, 1)
         engine::GameObject::Destroy(ChipAt(2, 0)->gameObject());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows after[2];
    float nextDraw[2] = {};
    for (int keep = 0; keep < 2; ++keep) {
      SlotGravity::SetKeepOutcomes(keep == 1);
      engine::Random::Gameplay().Seed(5);
      Build(c.before);
      StartFinder();
      ASSERT_GT(Settle(), 0);
      // Long enough for every step to keep its outcome and take the short way.
      Steps(5);
      for (const auto& [key, ref] : board->slots)
        if (Slot* cell = ref.Get(); cell != nullptr && cell->GetChip() != nullptr) {
          ASSERT_TRUE(cell->ChipAsleepHere()) << cell->x << "," << cell->y;
        }
      c.change();
      ASSERT_GT(Settle(), 0);
      after[keep] = Board(3, static_cast<int>(c.before.size()));
      nextDraw[keep] = engine::Random::Gameplay().Value();
    }
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(nextDraw[1], nextDraw[0]);
  }
  SlotGravity::SetKeepOutcomes(true);
}
