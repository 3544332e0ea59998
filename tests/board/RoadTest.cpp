#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/BoardFixture.h"

namespace {

using engine::Engine;

// Road levels of two sub-boards: the first one's gates come from `road`
// ("xy:xy"); the last sub-board has no exit, as in a shipped level.
class RoadTest : public BoardTest {
 protected:
  // 0.6 s before the road routine walks the milk for the first time.
  static constexpr int kRoadDelayFrames = 30;

  void StartRoad(const std::vector<std::string>& rows, const std::string& road,
                 const std::function<void()>& prepare = {}) {
    PacketGameMapData first = BoardRow(rows);
    first.road = road;
    PacketGameMapData second = BoardRow({"E E E"});
    second.road = "00:20";
    BuildLevel({first, second}, GoalTarget::Pennivale);
    // Connection is held until a test lets the turn end.
    game->isTurnResultEnd = false;
    if (prepare) prepare();
    game->StartRoutine(game->PennivaleRoutine());
  }

  bool Started(int x, int y) const { return At(x, y)->isFillMellith || At(x, y)->IsFilledMellith; }

  // Steps until `done`, at most `frames`; false when it never held.
  static bool StepUntil(const std::function<bool()>& done, int frames = 400) {
    return Engine::StepUntil(done, frames) >= 0;
  }
};

TEST_F(RoadTest, MilkRunsOverStraightSidesFromTheEntryToTheExit) {
  StartRoad({"E E E E E"}, "00:40");
  Engine::StepFrames(kRoadDelayFrames - 1);
  EXPECT_FALSE(Started(0, 0));  // nothing before the road's first walk
  Engine::StepFrames(2);
  EXPECT_TRUE(Started(0, 0));
  EXPECT_FALSE(Started(1, 0));
  // One cell for each first fill step (0.12 s), not the whole run at once.
  Engine::StepFrames(8);
  EXPECT_TRUE(Started(1, 0));
  EXPECT_FALSE(Started(3, 0));

  ASSERT_TRUE(StepUntil([this] { return game->isConnectedPennivale; }));
  for (int x = 0; x < 5; ++x) EXPECT_TRUE(Started(x, 0)) << x;
  EXPECT_TRUE(game->isConnectedOnlyPennivale);
}

// The milk enters at (0, 0); (1, 1) is its top-right neighbour, and (0, 1)
// and (1, 0) the flanks beside that diagonal.
TEST_F(RoadTest, ADiagonalIsPassedOnlyBesideAFlankThatHasStartedFilling) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool reached;
  };
  const Case cases[] = {
      {"no cell beside the diagonal", {"0 E", "E 0"}, false},
      {"the only flank is rock candy", {"E:B1 E", "E 0"}, false},
      {"an open flank", {"E E", "E 0"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    StartRoad(c.rows, "00:11");
    if (!c.reached) {
      Engine::StepFrames(300);
      EXPECT_TRUE(Started(0, 0));
      EXPECT_FALSE(Started(1, 1));
      EXPECT_FALSE(game->isConnectedOnlyPennivale);
      continue;
    }
    ASSERT_TRUE(StepUntil([this] { return Started(1, 1); }));
    // The flank had not made its first step yet: the milk came over the diagonal.
    EXPECT_TRUE(At(0, 1)->isFillMellith);
    EXPECT_FALSE(At(0, 1)->IsEnableContinuousDiagonalFill());
  }
}

TEST_F(RoadTest, RockCandyAndRailsHoldTheMilkUntilTheWayOpens) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // Both act on the middle cell (1, 0).
    std::function<void(Slot&)> block;
    std::function<void(Slot&)> open;
  };
  const Case cases[] = {
      {"rock candy", {"E E:B1 E"}, [](Slot&) {}, [](Slot& cell) { cell.RockCandyRemove(); }},
      {"a rail cell", {"E E E"}, [](Slot& cell) { cell.SetRailRoad(true); },
       [](Slot& cell) { cell.SetRailRoad(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    SetUp();
    StartRoad(c.rows, "00:20", [&] { c.block(*At(1, 0)); });
    Engine::StepFrames(300);
    EXPECT_TRUE(At(0, 0)->IsFilledMellith);
    EXPECT_FALSE(Started(1, 0));
    EXPECT_FALSE(Started(2, 0));
    EXPECT_FALSE(game->isConnectedPennivale);

    // The walk goes on from the cells filled before: the exit is reached.
    c.open(*At(1, 0));
    ASSERT_TRUE(StepUntil([this] { return game->isConnectedPennivale; }));
    EXPECT_TRUE(Started(2, 0));
  }
}

TEST_F(RoadTest, TheExitConnectsOnlyWhenNoRescueFriendRemains) {
  StartRoad({"E E E"}, "00:20", [this] { board->remainRescueFriendInBoard = 1; });
  ASSERT_TRUE(StepUntil([this] { return game->isConnectedOnlyPennivale; }));
  Engine::StepFrames(100);
  EXPECT_TRUE(At(2, 0)->IsFilledMellith);
  EXPECT_FALSE(game->isConnectedPennivale);

  board->remainRescueFriendInBoard = 0;
  Engine::StepFrames(2);
  EXPECT_TRUE(game->isConnectedPennivale);
}

TEST_F(RoadTest, AFriendOnTheRoadIsFreedByTheMilkAndThenTheRoadConnects) {
  StartRoad({"E O5 E"}, "00:20", [this] { SetGoal(CollectBlockType::RescueFriend, 1); });
  ASSERT_EQ(board->remainRescueFriendInBoard, 1);
  ASSERT_TRUE(StepUntil([this] { return game->isConnectedOnlyPennivale; }));
  EXPECT_FALSE(game->isConnectedPennivale);  // the friend is still on its way to the goal

  ASSERT_TRUE(StepUntil([this] { return game->isConnectedPennivale; }));
  EXPECT_EQ(board->remainRescueFriendInBoard, 0);
  EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 0);
}

// A freed friend keeps the board busy until it has left: no move is taken
// in between.
TEST_F(RoadTest, TheBoardStaysBusyWhileAFreedFriendLeaves) {
  StartRoad({"E O5 E"}, "00:20", [this] { SetGoal(CollectBlockType::RescueFriend, 1); });
  const BlockInterface* friendPiece = At(1, 0)->GetBlock();
  ASSERT_NE(friendPiece, nullptr);
  ASSERT_TRUE(StepUntil([friendPiece] { return friendPiece->destroying; }));
  int idleFrames = 0;
  const int frames = Engine::StepUntil(
      [&] {
        const bool gone = At(1, 0)->GetBlock() == nullptr;
        idleFrames += !gone && game->CanIWait() ? 1 : 0;
        return gone;
      },
      200);
  EXPECT_GE(frames, 45);  // about 1 s
  EXPECT_EQ(idleFrames, 0);
}

TEST_F(RoadTest, TheConnectionHoldsUntilTheNextSubBoardIsInPlace) {
  StartRoad({"E E E"}, "00:20");
  ASSERT_TRUE(StepUntil([this] { return game->isConnectedPennivale; }));
  // While the turn has not ended the road stays connected, so moves stay refused.
  Engine::StepFrames(200);
  EXPECT_TRUE(game->isConnectedPennivale);
  EXPECT_EQ(board->CurrentMapIndex, 0);

  game->isTurnResultEnd = true;
  // Held through the slide as well, until the next board is in place.
  bool gapBeforeChange = false;
  bool slid = false;
  ASSERT_TRUE(StepUntil([&] {
    if (!game->isConnectedPennivale && (board->CurrentMapIndex == 0 || game->IsMovingNextMap)) gapBeforeChange = true;
    slid = slid || game->IsMovingNextMap;
    return slid && !game->IsMovingNextMap;
  }));
  EXPECT_FALSE(gapBeforeChange);
  EXPECT_EQ(board->CurrentMapIndex, 1);
  Engine::Step();
  EXPECT_FALSE(game->isConnectedPennivale);
  EXPECT_FALSE(game->isConnectedOnlyPennivale);

  // The last sub-board has no exit: its milk runs from its own gate and never connects.
  ASSERT_TRUE(StepUntil([this] { return At(2, 0)->IsFilledMellith; }));
  Engine::StepFrames(50);
  EXPECT_FALSE(game->isConnectedPennivale);
  EXPECT_EQ(board->CurrentMapIndex, 1);
}

TEST_F(RoadTest, APositionOffTheGridIsRefusedBeforeItIsMarked) {
  StartRoad({"E E E"}, "00:20");
  const std::pair<int, int> positions[] = {{-1, -1}, {-1, 0}, {0, 9}, {9, 0}, {0, -1}};
  for (const auto& [x, y] : positions) {
    game->isChecked.fill(false);
    EXPECT_FALSE(game->CheckPennivale(x, y)) << x << "," << y;
    for (bool marked : game->isChecked) EXPECT_FALSE(marked) << x << "," << y;
  }
}

}  // namespace
