// The turn loop: a move ends with its between-turn pass, the five-moves
// banner and the frame rates; the session loop decides wins and losses only
// at turn boundaries and tries the automatic shuffle once per board change.
#include <set>

#include "board/MapDataMovingSlot.h"
#include "engine/SortingLayers.h"
#include "engine/SpawnPool.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "services/AppEventManager.h"
#include "support/BoardFixture.h"
#include "ui/SceneControlManager.h"

namespace {

// Counts every banner handed out by its pool.
struct BannerCounter : engine::Component, engine::IPoolable {
  // Shared by every instance, so a banner object that the pool hands out again is still counted.
  // It outlives a test, which is why SetUp clears it.
  inline static int shown = 0;
  void OnSpawned() override { ++shown; }
};

}  // namespace

// Calls the turn methods of the game directly, without a real swap, and steps the engine until the
// routines they start have finished. isTurnResultEnd tells when the between-turn pass is over, and
// eventCount rises by one for each pass. Tests of the session loop also start GamePlaySession,
// which reads the goals and then watches moves, goals and board changes. Goals therefore have to
// be set before StartSession, while move counts may be changed under the running loop.
class TurnLoopTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BannerCounter::shown = 0;
    // Replaces the banner with a bare object that only counts. The board below settles without a
    // match, yet exchanging the N2 of its first row with the N1 under it gives N1 N1 N1.
    engine::Templates::Register("Eff_txt_5move", [](engine::GameObject& go) { go.AddComponent<BannerCounter>(); });
    // No run of three, and one swap that makes one (so no automatic shuffle).
    Build({"N1 N2 N1", "N3 N1 N4", "N5 N6 N2"});
  }

  // A move as the swap makes it, without the swap.
  void PlayMove() {
    // TurnEnd spends the move at once, but the pass it starts needs frames, so callers still have
    // to step until the turn has ended.
    game->TurnStart();
    game->TurnEnd();
  }

  // Steps until the turn has ended; false when it did not within `frames`.
  bool StepUntilTurnEnded(int frames = 300) {
    // StepUntil gives a negative number when the condition did not come true within the frames.
    return engine::Engine::StepUntil([this] { return game->isTurnResultEnd; }, frames) >= 0;
  }

  void StartSession() { game->StartRoutine(game->GamePlaySession()); }

  // Fills the first goal only. The session reads the goals when it starts, so call this before
  // StartSession.
  void SetCollectGoal(const std::string& code, int count) {
    MapData::main->collectBlocks[0] = MapDataCollectBlock(code, count);
  }
};

struct MoveCase {
  int movesBefore;
  int movesAfter;
};

class TurnEndTest : public TurnLoopTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(TurnEndTest, MoveIsSpentCountedAndClampedAtZero) {
  game->SetMoveCount(GetParam().movesBefore);
  const int stamp = game->eventCount;
  PlayMove();
  EXPECT_FALSE(game->isTurnResultEnd);
  // No frame has run yet: the count and its display change within TurnEnd, while the turn itself
  // is still open.
  EXPECT_EQ(game->MoveCount(), GetParam().movesAfter);
  EXPECT_EQ(hud->shownMoveCount, GetParam().movesAfter);
  // Counts the move made, not the drop in moves left, so it is 1 even in the case that starts at 0
  // and stays there.
  EXPECT_EQ(AppEventManager::m_TempBox.UsedMoveCount, 1);
  ASSERT_TRUE(StepUntilTurnEnded());
  EXPECT_EQ(game->eventCount, stamp + 1);  // the between-turn pass
}

INSTANTIATE_TEST_SUITE_P(Moves, TurnEndTest, testing::Values(MoveCase{10, 9}, MoveCase{1, 0}, MoveCase{0, 0}));

TEST_F(TurnLoopTest, FrameRateIsHighWhileAMoveResolvesAndLowOnceItSettled) {
  // Starts from the low rate, so the high one seen next must come from TurnStart.
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  game->TurnStart();
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);
  // Holds the pass back: for 30 frames the turn may not end and the rate may not drop, until the
  // counter is released below.
  game->animate = 1;  // something still moves
  game->TurnEnd();
  engine::Engine::StepFrames(30);
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);
  EXPECT_FALSE(game->isTurnResultEnd);
  game->animate = 0;
  ASSERT_TRUE(StepUntilTurnEnded());
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::LOW_FPS);
}

struct BannerCase {
  int movesBefore;
  bool booster;
  int banners;
};

class FiveMovesBannerTest : public TurnLoopTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(FiveMovesBannerTest, ShownOnlyAtExactlyFiveAfterAMove) {
  const BannerCase& c = GetParam();
  game->SetMoveCount(c.movesBefore);
  if (c.booster) {
    game->TurnStart();
    // The booster way spends no move, so a count of 5 stays at 5 and must not bring the banner.
    game->TurnEndAfterUsingBooster();
  } else {
    PlayMove();
  }
  ASSERT_TRUE(StepUntilTurnEnded());
  EXPECT_EQ(BannerCounter::shown, c.banners);
  EXPECT_EQ(game->animate, 0);  // the banner let go of the board
}

// The count after the move decides: 6 becomes 5 and shows it, 7 becomes 6 and 5 becomes 4 and do
// not. The booster row stands at 5 without having got there by a move.
INSTANTIATE_TEST_SUITE_P(Banner, FiveMovesBannerTest,
                         testing::Values(BannerCase{6, false, 1}, BannerCase{7, false, 0}, BannerCase{5, false, 0},
                                         BannerCase{5, true, 0}));

TEST_F(TurnLoopTest, AdvertBoosterShowsAtFiveMovesButHidesAfterTheThirdMove) {
  hud->SetActiveButtonAdBooster(false);  // the first frame's offer taken away
  game->SetMoveCount(6);
  PlayMove();
  // The move from 6 to 5 brings the button up at once, before the pass has run.
  EXPECT_TRUE(hud->adBoosterButtonActive);
  ASSERT_TRUE(StepUntilTurnEnded());

  // Two more moves: the third of the level leaves 5 and still hides it.
  game->SetMoveCount(7);
  // Second move, 7 to 6: the button stays as it was.
  PlayMove();
  ASSERT_TRUE(StepUntilTurnEnded());
  EXPECT_TRUE(hud->adBoosterButtonActive);
  // Third move, 6 to 5. The count alone would offer the button, as in the first move, but the rule
  // for the third move wins.
  PlayMove();
  EXPECT_EQ(game->MoveCount(), 5);
  EXPECT_FALSE(hud->adBoosterButtonActive);
}

TEST_F(TurnLoopTest, BoosterTurnSpendsNoMoveAndEndsWithATurnStart) {
  game->SetMoveCount(8);
  MapData::main->CurrentMapBoardData().listMovingSlot.emplace_back(0, 2, 1, 2, 1, 1);
  game->ComboCount = 4;
  const int stamp = game->eventCount;
  game->TurnEndAfterUsingBooster();
  EXPECT_FALSE(game->isTurnResultEnd);
  // Raised after the call and before the first frame, so it can only be cleared by what runs in
  // the frames that follow, not by the call itself.
  MapData::main->CurrentMapBoardData().listMovingSlot[0].isTrigger = true;
  ASSERT_TRUE(StepUntilTurnEnded());
  EXPECT_EQ(game->MoveCount(), 8);
  EXPECT_EQ(AppEventManager::m_TempBox.UsedMoveCount, 0);
  EXPECT_EQ(game->eventCount, stamp + 1);
  EXPECT_EQ(game->ComboCount, 0);
  EXPECT_FALSE(MapData::main->CurrentMapBoardData().listMovingSlot[0].isTrigger);
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);  // the turn start of the next use
}

TEST_F(TurnLoopTest, DecidedLevelSkipsTheMechanicsButStillStampsTheBoard) {
  // With the result decided the pass must still raise eventCount, because other code compares its
  // stamps with it.
  game->isGameResult = true;
  const int stamp = game->eventCount;
  game->StartRoutine(game->waitDynamicBoard(false, 0));
  engine::Engine::StepFrames(2);
  EXPECT_EQ(game->eventCount, stamp + 1);

  game->isGameResult = false;
  // A count of 1 shows whether the mechanics ran: the undecided pass takes it down to 0. The stamp
  // rises here too, which makes two since the start.
  game->ObsPauseTurnCount = 1;
  game->StartRoutine(game->waitDynamicBoard(false, 0));
  engine::Engine::StepFrames(2);
  EXPECT_EQ(game->ObsPauseTurnCount, 0);
  EXPECT_EQ(game->eventCount, stamp + 2);
}

// --- the session loop

TEST_F(TurnLoopTest, LossComesOnlyAfterTheLastPassEnded) {
  game->SetMoveCount(1);
  StartSession();
  engine::Engine::StepFrames(5);
  // The loop waits for play while the last move is made; the board is
  // idle then, but the move's pass is held up.
  game->isPlaying = false;
  engine::Engine::StepFrames(30);
  // Keeps the pass from ending. With isPlaying false as well, the session loop cannot act until
  // the move has been made and its pass is waiting.
  Slot::isFirstJellyComplete = false;
  PlayMove();
  game->isPlaying = true;
  // Play is on again, no moves are left and the board is idle in every one of these frames, so
  // only the open pass can be what holds the loss back.
  for (int frame = 0; frame < 40; ++frame) {
    engine::Engine::Step();
    ASSERT_TRUE(game->CanIWait());
    ASSERT_FALSE(game->isGameResult) << "frame " << frame;
  }
  // Lets the pass finish; the loss must follow. No score was set, so the reason is the missing
  // star.
  Slot::isFirstJellyComplete = true;
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isGameResult; }, 100), 0);
  EXPECT_TRUE(game->isTurnResultEnd);
  EXPECT_EQ(game->failReason, GameFailResultReason::ScoreNoStar);
  EXPECT_TRUE(game->waitContinue);
}

TEST_F(TurnLoopTest, LossWithTheFirstStarReachedIsAMissionFailed) {
  game->SetMoveCount(0);
  // Exactly the first threshold, so reaching it is enough; without this score the same loss would
  // be ScoreNoStar, as in the test above.
  game->SetScore(MapData::main->scorePoint[0]);
  StartSession();
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isGameResult; }, 100), 0);
  EXPECT_EQ(game->failReason, GameFailResultReason::MissionFailed);
}

TEST_F(TurnLoopTest, GoalsThatLandAtZeroMovesWinInsteadOfLosing) {
  SetCollectGoal("N1", 1);
  StartSession();
  engine::Engine::Step();
  ASSERT_TRUE(game->isCollectMode);
  // The last item is claimed and still flies; no moves are left.
  game->SetMoveCount(0);
  // Claims the item by hand and then marks one as flying. That is the state between the throw and
  // the landing, in which zero moves must not yet mean a loss.
  game->PrevThrowCollectItem(CollectBlockType::NormalRed);
  game->throwingCollectItemCount = 1;
  engine::Engine::StepFrames(60);
  EXPECT_FALSE(game->isGameResult);
  // Both lines run before the next frame, so the loop never sees nothing flying while the goal is
  // still open, which would read as a loss.
  game->throwingCollectItemCount = 0;
  game->DecreaseCollect(CollectBlockType::NormalRed, false);
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isGameResult; }, 10), 0);
  // Either flag will do, since the end bonus may already be over by the time the result is seen.
  EXPECT_TRUE(game->isBonusTime || game->endBonusFinished);  // the win's end bonus, not a loss
  EXPECT_FALSE(game->waitContinue);
}

TEST_F(TurnLoopTest, LevelWithoutCollectGoalsNeverWins) {
  game->SetMoveCount(5);
  StartSession();
  // An empty goal list must not be taken for a list with everything collected, however long the
  // loop runs.
  engine::Engine::StepFrames(100);
  EXPECT_FALSE(game->isCollectMode);
  EXPECT_FALSE(game->isGameResult);
  EXPECT_FALSE(game->reachedTheTarget);
}

TEST_F(TurnLoopTest, SessionCountsTheLevelsGoalsAndSkipsEmptyOnes) {
  MapData::main->collectBlocks = {MapDataCollectBlock("N1", 3), MapDataCollectBlock("N0D", 2),
                                  MapDataCollectBlock("", 4), MapDataCollectBlock("N2", 0)};
  StartSession();
  // No frame has been stepped: the goals are counted in the part of the routine that runs as soon
  // as it is started.
  EXPECT_EQ(Goal(CollectBlockType::NormalRed), 3);
  EXPECT_EQ(Goal(CollectBlockType::BringDown), 2);
  EXPECT_EQ(Goal(CollectBlockType::NormalOrange), 0);
  EXPECT_EQ(game->targetBringDownCount, 2);
  // 3 + 2. The goal without a code and the one with a count of 0 add nothing.
  EXPECT_EQ(AppEventManager::m_TempBox.totalCollectCount, 5);
}

TEST_F(TurnLoopTest, AutomaticShuffleIsTriedOncePerBoardChange) {
  game->SetMoveCount(5);
  StartSession();
  engine::Engine::StepFrames(30);
  const int checked = game->shuffleOrder;
  // A try brings shuffleOrder level with eventCount; the loop tries again only when the two
  // differ.
  EXPECT_EQ(checked, game->eventCount);
  engine::Engine::StepFrames(30);
  EXPECT_EQ(game->shuffleOrder, checked);  // no change, no new try

  // A tap raises both stamps: no try for it.
  game->EventCounter();
  // Both stamps rise by one and stay equal, so the loop sees no change and shuffleOrder must stay
  // at checked + 1.
  game->shuffleOrder += 1;
  engine::Engine::StepFrames(30);
  EXPECT_EQ(game->shuffleOrder, checked + 1);

  // Only eventCount rises this time, so one try follows and brings shuffleOrder to checked + 2.
  game->EventCounter();
  engine::Engine::StepFrames(30);
  EXPECT_EQ(game->shuffleOrder, checked + 2);
}

TEST_F(TurnLoopTest, ContinueAfterAShuffleLimitLossTriesTheShuffleAgain) {
  game->SetMoveCount(5);
  StartSession();
  engine::Engine::StepFrames(30);
  const int checked = game->shuffleOrder;
  game->ResultGameLose(GameFailResultReason::ShuffleLimit);
  engine::Engine::StepFrames(30);
  // The stamps were level before the loss. Continuing has to raise eventCount, or the loop would
  // find no change and never try the shuffle again.
  game->DoGameContinue();
  EXPECT_TRUE(game->isPlaying);
  EXPECT_GT(game->eventCount, checked);
  engine::Engine::StepFrames(30);
  EXPECT_EQ(game->shuffleOrder, game->eventCount);
}

// --- helpers for the board mechanics

struct PathCase {
  MapDataMovingSlot block;
  bool reversed;
  std::vector<std::array<int, 4>> path;  // from x, from y, to x, to y
};

class MovingPathTest : public testing::TestWithParam<PathCase> {};

// The order matters when a block moves by less than its own length: a cell behind then goes to a
// place that the cell ahead must have left first.
TEST_P(MovingPathTest, CellsNearestTheDirectionOfTravelMoveFirst) {
  // A copy, because SetMoveReverse changes the block and the parameter itself is const.
  PathCase c = GetParam();
  c.block.SetMoveReverse(c.reversed);
  std::vector<std::array<int, 4>> got;
  for (const GameMain::FromToCoordinate& m : GameMain::GetMovingPathEachSlot(c.block))
    got.push_back({m.FromX, m.FromY, m.ToX, m.ToY});
  EXPECT_EQ(got, c.path);
}

// In the first case a 2 by 2 block with its top left cell at (1, 5) goes two to the right, so
// column 2 comes before column 1. Reversed, it starts at (3, 5) and goes left, so column 3 leads.
// The third moves down, and its lower cell (0, 4) goes first. A block of width 0 has no cells and
// gives an empty path.
INSTANTIATE_TEST_SUITE_P(
    Paths, MovingPathTest,
    testing::Values(
        PathCase{MapDataMovingSlot(1, 5, 3, 5, 2, 2), false, {{2, 5, 4, 5}, {2, 4, 4, 4}, {1, 5, 3, 5}, {1, 4, 3, 4}}},
        PathCase{MapDataMovingSlot(1, 5, 3, 5, 2, 2), true, {{3, 5, 1, 5}, {3, 4, 1, 4}, {4, 5, 2, 5}, {4, 4, 2, 4}}},
        PathCase{MapDataMovingSlot(0, 5, 0, 3, 1, 2), false, {{0, 4, 0, 2}, {0, 5, 0, 3}}},
        PathCase{MapDataMovingSlot(0, 5, 0, 3, 0, 2), false, {}}));

TEST_F(TurnLoopTest, ANewSessionStartsWithTheBaseCellMoveTimeAndKnowsItsRenderLayers) {
  EXPECT_FLOAT_EQ(game->movingSlotTime, BoardManager::MOVING_SLOT_TIME);
  EXPECT_FLOAT_EQ(BoardManager::MOVING_SLOT_TIME, 1.0f);
  EXPECT_EQ(GameMain::DefaultSortingLayerID, 0);
  EXPECT_EQ(GameMain::GameEffectSortingLayerID, engine::SortingLayers::IndexOf("GameEffect"));
  // The equality above would also hold if both sides were 0, which is the default layer.
  EXPECT_GT(GameMain::GameEffectSortingLayerID, 0);
}

struct DigCase {
  int highest;
  bool linesEnded;
  bool result;
  engine::Ease ease;
  float time;
};

class DiggingConditionTest : public TurnLoopTest, public testing::WithParamInterface<DigCase> {};

TEST_P(DiggingConditionTest, ScrollGoesOnUntilTheHighestDigBlockStandsHighEnough) {
  const DigCase& c = GetParam();
  // The answers come straight from the table row, so no dig board has to be built.
  GameMain::sessionHooks.searchHighestDigBlock = [&c] { return c.highest; };
  GameMain::sessionHooks.digCheckLineDataIndexEnd = [&c] { return c.linesEnded; };
  EXPECT_EQ(game->CheckDiggingCondition(), c.result);
  EXPECT_EQ(game->movingSlotEase, c.ease);
  EXPECT_FLOAT_EQ(game->movingSlotTime, c.time);
}

// A highest block at 1 scrolls on fast and evenly, at 2 it scrolls on with the slower bounce, and
// at 3 it stops. When the lines have run out the answer is false even at 1, but the ease and time
// are still set from the height.
INSTANTIATE_TEST_SUITE_P(Dig, DiggingConditionTest,
                         testing::Values(DigCase{1, false, true, engine::Ease::Linear, 0.3f},
                                         DigCase{2, false, true, engine::Ease::OutBounce, 1.0f},
                                         DigCase{3, false, false, engine::Ease::OutBounce, 1.0f},
                                         DigCase{1, true, false, engine::Ease::Linear, 0.3f}));

TEST_F(TurnLoopTest, TheAdvertBoosterButtonOffersARandomLineBombUnlessUsedOrInTheEditor) {
  std::set<int> buffs, icons;
  // The draw is random, so it is repeated often enough for both buffs and the first and last icon
  // to turn up. Each call with true draws again, even while the button is already shown.
  for (int i = 0; i < 64; ++i) {
    hud->SetActiveButtonAdBooster(true);
    ASSERT_TRUE(hud->adBoosterButtonActive);
    buffs.insert(hud->adBoosterBuff);
    icons.insert(hud->adBoosterIcon);
  }
  EXPECT_EQ(buffs, (std::set<int>{3, 4}));
  EXPECT_EQ(*icons.begin(), 0);
  EXPECT_EQ(*icons.rbegin(), 5);
  // Hidden first, so the next call would really have to show the button; the used flag must stop
  // it.
  hud->SetActiveButtonAdBooster(false);
  hud->usedAdBooster = true;
  hud->SetActiveButtonAdBooster(true);
  EXPECT_FALSE(hud->adBoosterButtonActive);
  // Cleared again, so that the scene type alone is what keeps the button hidden in the last check.
  hud->usedAdBooster = false;
  SceneControlManager::CurrentSceneType = SceneType::MapTool;
  hud->SetActiveButtonAdBooster(true);
  EXPECT_FALSE(hud->adBoosterButtonActive);
}
