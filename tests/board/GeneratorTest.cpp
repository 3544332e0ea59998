// Refill sources: the bring-down quota, an entry that makes nothing, and the
// refill train that lines each new chip up behind the falling one ahead.
#include <cmath>

#include "board/SlotGenerator.h"
#include "board/pieces/SpawnStringBlock.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "support/BoardFixture.h"

using Rows = std::vector<std::string>;

class GeneratorTest : public BoardTest {
 protected:
  int CountKind(int columns, int rows, ChipType kind) const {
    int n = 0;
    for (int x = 0; x < columns; ++x)
      for (int y = 0; y < rows; ++y)
        if (Chip* c = ChipAt(x, y); c != nullptr && c->chipType == kind) ++n;
    return n;
  }
};

TEST_F(GeneratorTest, BringDownEntryKeepsAtMostTheQuotaOnTheBoard) {
  // The goal chip as a plain piece of its kind: only its count matters here.
  engine::Templates::Register(SpawnStringBlock::Get(SpawnStringBlockType::BringDownObjectBag),
                              [](engine::GameObject& go) {
                                auto* chip = go.AddComponent<Chip>();
                                chip->id = -1;
                                chip->chipType = ChipType::BringDown;
                              });
  Rows column(5, "E");
  column[0] = "E:G:BDS";
  Build(column, GoalTarget::BringDown);
  // Five to bring down, none collected yet; at most three at once (the default).
  game->targetBringDownCount = 5;
  game->targetBringDownRemainCount = 5;
  game->createdBringDownCount = 0;
  ASSERT_EQ(MapData::main->keepShowBringDownObjectCount, 3);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->createdBringDownCount, 3);
  EXPECT_EQ(CountKind(1, 5, ChipType::BringDown), 3);
  EXPECT_EQ(CountKind(1, 5, ChipType::SimpleChip), 2);

  // One reaches the exit: the next free place at the source gets a goal chip again.
  game->targetBringDownRemainCount = 4;
  ASSERT_EQ(ChipAt(0, 4)->chipType, ChipType::SimpleChip);
  board->SlotCrush(0, 4, false, ScoreType::None, true, 0, -1, Side::Null, false, -1);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->createdBringDownCount, 4);
  EXPECT_EQ(CountKind(1, 5, ChipType::BringDown), 4);

  // Once all five were made the entry gives plain chips only.
  game->createdBringDownCount = 5;
  game->targetBringDownRemainCount = 1;
  ASSERT_EQ(ChipAt(0, 3)->chipType, ChipType::SimpleChip);
  board->SlotCrush(0, 3, false, ScoreType::None, true, 0, -1, Side::Null, false, -1);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->createdBringDownCount, 5);
  EXPECT_EQ(CountKind(1, 5, ChipType::BringDown), 4);
  EXPECT_EQ(ChipAt(0, 4)->chipType, ChipType::SimpleChip);
}

TEST_F(GeneratorTest, AnEntryThatMakesNothingSpawnsNothingAndTheListGoesOn) {
  // A candy-chip entry makes no chip; the blue one after it comes next.
  Build({"E:G", "N1"}, GoalTarget::Score, "01=N0L:N5");
  SlotGenerator* source = At(0, 1)->gameObject()->GetComponent<SlotGenerator>();
  ASSERT_NE(source, nullptr);
  engine::Engine::Step();
  EXPECT_EQ(source->generatorDropIndex, 1);
  EXPECT_EQ(ChipAt(0, 1), nullptr);
  EXPECT_TRUE(game->isJustGenerateChip);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(source->generatorDropIndex, 2);
  EXPECT_EQ(Board(1, 2), (Rows{"N5", "N1"}));
}

TEST_F(GeneratorTest, RefillColumnFallsAsAClosedTrain) {
  Rows column(9, "E");
  column[0] = "E:G";
  Build(column);
  // On every frame of the fall, each chip still falling rides one pitch
  // behind the one ahead of it, at its speed.
  int trainFrames = 0;
  for (int frame = 0; frame < 150; ++frame) {
    engine::Engine::Step();
    std::vector<Chip*> falling;
    for (int y = 0; y < 9; ++y)
      if (Chip* c = ChipAt(0, y); c != nullptr && c->move) falling.push_back(c);
    if (falling.size() >= 3) ++trainFrames;
    for (size_t i = 1; i < falling.size(); ++i) {
      const engine::Vec3 ahead = falling[i - 1]->gameObject()->Position();
      const engine::Vec3 behind = falling[i]->gameObject()->Position();
      ASSERT_NEAR(behind.y - ahead.y, 68, 1e-3) << "frame " << frame << " chip " << i;
      ASSERT_FLOAT_EQ(behind.x, ahead.x);
      ASSERT_FLOAT_EQ(falling[i]->velocity, falling[i - 1]->velocity) << "frame " << frame << " chip " << i;
    }
  }
  EXPECT_GT(trainFrames, 0);
  ASSERT_GT(Settle(), 0);
  for (const std::string& row : Board(1, 9)) EXPECT_EQ(row[0], 'N');
}

TEST_F(GeneratorTest, NextDownChipLinesUpBehindAMovingChipInEachDropDirection) {
  struct Case {
    const char* name;
    Rows rows;
    int x, y;  // the new chip's cell; the chip ahead is in its drop direction
    engine::Vec3 offset;
  };
  const Case cases[] = {
      {"down", {"N1", "N2"}, 0, 1, {0, 68, 0}},
      {"right", {"N1:DR N2:DR"}, 0, 0, {-68, 0, 0}},
      {"left", {"N1:DL N2:DL"}, 1, 0, {68, 0, 0}},
      {"up", {"N1:DU", "N2:DU"}, 0, 0, {0, -68, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.rows);
    Chip* chip = ChipAt(c.x, c.y);
    Chip* ahead = At(c.x, c.y)->GetNearSlotDropDown()->GetChip();
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(ahead, nullptr);
    const engine::Vec3 resting = chip->gameObject()->Position();
    // Resting ahead: nothing moves.
    board->SetChipPositionNextDownChip(c.x, c.y);
    EXPECT_EQ(chip->gameObject()->Position(), resting);
    ahead->move = true;
    ahead->velocity = 123;
    ahead->gameObject()->SetPosition(ahead->gameObject()->Position() + engine::Vec3{0, 5, 0});
    board->SetChipPositionNextDownChip(c.x, c.y);
    const engine::Vec3 want = ahead->gameObject()->Position() + c.offset;
    EXPECT_NEAR(chip->gameObject()->Position().x, want.x, 1e-3);
    EXPECT_NEAR(chip->gameObject()->Position().y, want.y, 1e-3);
    EXPECT_EQ(chip->velocity, ahead->velocity);
    ahead->move = false;
  }
  // Off the board or without a chip: nothing happens.
  board->SetChipPositionNextDownChip(9, 0);
  board->SetChipPositionNextDownChip(-1, 3);
}
