// Goal items, the win and the loss: flights and their landings, the goal
// check, the loss reasons with the fail-streak help, and the end bonus with
// its skip.
#include <any>
#include <fstream>
#include <optional>

#include "engine/Text.h"
#include "ui/PopupCommon.h"
#include "board/ScoreManager.h"
#include "data/ServerDataTable.h"
#include "board/SlotForChip.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetworkManager.h"
#include "platform/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "board/GameMainLevelSuccess.h"
#include "board/LevelEndFixture.h"
#include "platform/SystemBrowser.h"
#include "foundation/LocalizingStringManager.h"
#include "ui/LobbyManager.h"
#include "ui/UIManager.h"
#include "support/AppEventLog.h"

namespace {
// Expected scores are built from the manager's own unit values, so most checks here do not depend
// on fixed numbers.
int32_t Unit(ScoreType type) { return ScoreManager::Instance()->GetScoreUnit(type); }
}  // namespace

class GoalsTest : public LevelEndTest {
 protected:
  // A 3 by 3 board without a match, with `moves` left, the game's routines
  // at work as in a level.
  void BuildStill(int moves) {
    // No line holds three alike: every row has three different chips and the first column reads
    // N1, N4, N1. Settling therefore clears nothing, and the only specials counted later are the
    // ones the level end places.
    Build({"N1 N2 N3", "N4 N5 N6", "N1 N2 N3"});
    ASSERT_GT(Settle(), 0);
    game->SetMoveCount(moves);
    StartFinder();
  }
  // Looks only at the 3 by 3 cells that BuildStill lays out, so a larger board would be counted in
  // part. Cells without a chip are skipped.
  int CountKind(ChipType kind) const {
    int n = 0;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        if (Chip* c = ChipAt(x, y); c != nullptr && c->chipType == kind) ++n;
    return n;
  }
};

TEST_F(GoalsTest, ItemsOfOneFrameLandTwoTenthsApartAndAFinishedGoalThrowsNoMore) {
  Build({"N1"});
  SetGoal(CollectBlockType::NormalRed, 2);
  const engine::Vec3 from = At(0, 0)->gameObject()->Position();
  // No frame passes between the three calls, so the second and third must be judged by what is
  // already claimed, not by what has landed.
  for (int i = 0; i < 3; ++i) game->DecreaseCollectCandy(from, 0);
  // Each goal has two counters: the PreValue one falls when an item is claimed, the other when it
  // lands. Two claims take this one from 2 to 0 while both items are still in the air.
  EXPECT_EQ(game->countOfEachTargetCountPreValue[0], 0);
  EXPECT_EQ(game->throwingCollectItemCount, 2);  // the third item found its goal claimed
  std::vector<int64_t> landings;
  // Each round waits for the counter to drop below the last value seen and notes the frame. Had
  // both items landed in one frame, the counter would go from 2 to 0 in a single round and leave
  // one entry, which the size check below catches.
  for (int32_t left = 2; left > 0;) {
    ASSERT_TRUE(StepUntil([&] { return Goal(CollectBlockType::NormalRed) < left; }, 200));
    landings.push_back(engine::Time::FrameCount());
    left = Goal(CollectBlockType::NormalRed);
  }
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_EQ(landings[1] - landings[0], 10);  // 0.2 s at 50 frames a second
  // Two landings pay two units; the refused third item pays nothing.
  EXPECT_EQ(game->Score(), 2 * Unit(ScoreType::CollectItem));
  EXPECT_EQ(hud->shownCollect[CollectBlockType::NormalRed], 0);
  EXPECT_TRUE(game->IsCompletedThrowCollectItem());
}

TEST_F(GoalsTest, AClaimWhoseFlightCannotHappenCountsOnTheSpot) {
  Build({"N1"});
  // No object flies for a made candy chip: the claim counts at once.
  SetGoal(CollectBlockType::MakeCandyChip, 1);
  game->DecreaseCollectMakeSpecialBlock(CollectBlockType::MakeCandyChip, {0, 0, 0}, 2);
  EXPECT_EQ(Goal(CollectBlockType::MakeCandyChip), 0);
  EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::MakeCandyChip)], 0);

  // A flight cut short by a stopped routine lands on the spot.
  SetGoal(CollectBlockType::NormalBlue, 1);
  // Colour numbers start at zero: 0 went with the red goal in the test above, and 4 goes with the
  // blue one here.
  game->DecreaseCollectCandy({0, 0, 0}, 4);
  // Proves that a flight is really under way; without it the zeros after the stop would show
  // nothing.
  ASSERT_EQ(game->throwingCollectItemCount, 1);
  game->StopAllRoutines();
  EXPECT_EQ(game->throwingCollectItemCount, 0);
  EXPECT_EQ(Goal(CollectBlockType::NormalBlue), 0);

  // A rescue figure whose object is gone is freed on the spot, once.
  SetGoal(CollectBlockType::RescueGingerMan, 2);
  board->boardData->rescueGinerManSize.At(0, 0) = RescueGingerManSize::Size1x2;
  engine::GameObject* figure = engine::GameObject::Create("Figure");
  board->ObjRescueGingerMan["0x0"] = figure;
  // A frame passes after the destroy call, so the entry under "0x0" then stands for a figure that
  // no longer exists.
  engine::GameObject::Destroy(figure);
  engine::Engine::Step();
  game->CheckRescueGingerMan(0, 0);
  // The goal is 2 so that a repeat would show: the first call brings it to 1, and a second count
  // for the same cell would bring it to 0.
  game->CheckRescueGingerMan(0, 0);
  EXPECT_EQ(Goal(CollectBlockType::RescueGingerMan), 1);
  EXPECT_TRUE(game->IsCompletedThrowCollectItem());
}

TEST_F(GoalsTest, RescueFigureFliesToItsGoalAndCounts) {
  Build({"N1", "N2"});
  SetGoal(CollectBlockType::RescueGingerMan, 1);
  board->boardData->rescueGinerManSize.At(0, 0) = RescueGingerManSize::Size1x2;
  board->ObjRescueGingerMan["0x0"] = engine::GameObject::Create("Figure");
  game->CheckRescueGingerMan(0, 0);
  EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::RescueGingerMan)], 0);
  // The claim is made at once, but the goal itself waits for the figure to arrive.
  EXPECT_EQ(Goal(CollectBlockType::RescueGingerMan), 1);
  ASSERT_TRUE(StepUntil([&] { return Goal(CollectBlockType::RescueGingerMan) == 0; }, 200));
  EXPECT_TRUE(game->IsCompletedThrowCollectItem());
}

TEST_F(GoalsTest, TheSpareLevelEndExitsLeaveAsWonOrLostAndCountWhatWasCollected) {
  // `lose` picks which of the two exits is called and `fromEditor` sets the scene the level was
  // entered from. The remaining fields are what that exit must leave behind.
  struct Case {
    bool lose, fromEditor;
    bool boardRemoved;
    SceneType scene;
    bool lobbyAfterFailed, editorTookItBack;
  };
  const Case cases[] = {
      {true, false, true, SceneType::Lobby, true, false},
      {true, true, true, SceneType::MapTool, false, true},
      {false, false, false, SceneType::Lobby, false, false},
  };
  for (const Case& c : cases) {
    Build({"N1 N2"});
    // Clears the scene choice made by the row before, so that an old NewSceneType cannot satisfy
    // the check.
    SceneControlManager::ResetForTests();
    SceneControlManager::CurrentSceneType = SceneType::Game;
    SceneControlManager::OldSceneType = c.fromEditor ? SceneType::MapTool : SceneType::Lobby;
    // The lobby is told only outside the editor: it keeps the other answer until then.
    LobbyManager::afterFailed = !c.lobbyAfterFailed;
    bool editor = false;
    GameMain::sessionHooks.endTestGamePlay = [&editor] { editor = true; };
    if (c.lose) game->OnEventLosePopupClose();
    else game->OnEventBonusLevelClearPopupOK();
    // Only the exits after a loss take the board down here; the bonus level's exit leaves it
    // standing. The streamed flags tell which row failed.
    EXPECT_EQ(board->slotGroup.Get() == nullptr, c.boardRemoved) << c.lose << c.fromEditor;
    EXPECT_EQ(SceneControlManager::NewSceneType, c.scene) << c.lose << c.fromEditor;
    EXPECT_EQ(LobbyManager::afterFailed, c.fromEditor ? !c.lobbyAfterFailed : c.lobbyAfterFailed)
        << c.lose << c.fromEditor;
    EXPECT_EQ(editor, c.editorTookItBack);
  }
  // The hook holds a reference to a flag local to the loop body, so it must not stay installed
  // once the loop is over.
  GameMain::sessionHooks = {};

  // Goals of 10 jails and 5 jellies with 4 and 2 left: 9 collected.
  MapData::main->collectBlocks[0] = MapDataCollectBlock("O1", 10);
  MapData::main->collectBlocks[1] = MapDataCollectBlock("J", 5);
  // Clears every other goal first, so that only the two set below enter the sum.
  game->countOfEachTargetCount.fill(0);
  game->countOfEachTargetCount[static_cast<size_t>(CollectBlockType::ChocolateJail)] = 4;
  game->countOfEachTargetCount[static_cast<size_t>(CollectBlockType::Jelly)] = 2;
  // Jails give 10 - 4 = 6 and jellies 5 - 2 = 3, together 9.
  EXPECT_EQ(game->GetDailyBonusLevelRewardTreasureCount(), 9);
}

TEST_F(GoalsTest, FindPowerupsGathersTheColourBombsThenTheAreaBombsOfTheScene) {
  Build({"N1 N2 N3 N4"});
  // The area bomb is placed first but expected last, so the order of the result must come from the
  // kind of bomb and not from its place on the board.
  Chip* area = board->AddPowerup(0, 0, Powerup::SimpleBomb, -1);
  // This one belongs to neither group: the exact comparison below fails if it is gathered too.
  board->AddPowerup(1, 0, Powerup::ColorHBomb, -1);
  Chip* rainbow = board->AddPowerup(2, 0, Powerup::RainbowBomb, -1);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(rainbow, nullptr);
  EXPECT_EQ(GameMain::FindPowerups(), (std::vector<Chip*>{rainbow, area}));
}

TEST_F(GoalsTest, TheSpareStartMembersPlayOnPauseForTheComputerAndCountAStart) {
  Build({"N1 N2"});
  // Play is off and the frame rate low beforehand, so both checks after the call see a real
  // change.
  game->isPlaying = false;
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  game->SkipTutorial();
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);

  // The computer's turn waits 0.1 s, five frames; the player's none.
  engine::RoutineHandle player = engine::Scheduler::Shared().Start(game->ShowChangeTurnUI(VSTurn::Player));
  engine::RoutineHandle cpu = engine::Scheduler::Shared().Start(game->ShowChangeTurnUI(VSTurn::CPU));
  engine::Engine::Step();
  EXPECT_FALSE(player.IsRunning());
  // Frames add up from the common start: after 1 + 3 = 4 the computer's wait of five is still
  // running, after 3 more it is over.
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(cpu.IsRunning());
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(cpu.IsRunning());

  // Both totals may already hold earlier entries, so the start is checked as a rise of one and not
  // as a fixed number.
  const int plays = AppEventManager::m_TempBox.sessionGamePlayCount;
  const size_t sent = tests::AppEvents().size();
  GameMain::WaitNetworkGameExitRetry();
  EXPECT_EQ(AppEventManager::m_TempBox.sessionGamePlayCount, plays + 1);
  EXPECT_EQ(tests::AppEvents().size(), sent + 1);
}

TEST_F(GoalsTest, WinNeedsACollectGoalAndEveryCounterAtZero) {
  // `landed` goes into the landing counter and `claimed` into the PreValue one.
  // IsGameSuccess(false) judges by the first, IsGameSuccess(true) by the second, which is why the
  // third row gives two different answers.
  struct Case {
    bool collectMode;
    int landed, claimed;
    bool success, claimedSuccess;
  };
  const Case cases[] = {
      {false, 0, 0, false, false},  // a score level is never won by goals
      {true, 0, 0, true, true},
      {true, 1, 0, false, true},  // claimed, still flying
      {true, 2, 1, false, false},
  };
  Build({"N1"});
  for (const Case& c : cases) {
    game->isCollectMode = c.collectMode;
    game->countOfEachTargetCount.fill(0);
    game->countOfEachTargetCountPreValue.fill(0);
    game->countOfEachTargetCount[static_cast<size_t>(CollectBlockType::Jelly)] = c.landed;
    game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::Jelly)] = c.claimed;
    EXPECT_EQ(game->IsGameSuccess(false), c.success) << c.landed;
    // Read between the two calls, so that it shows what the landed check stored before the claimed
    // check runs.
    EXPECT_EQ(game->reachedTheTarget, c.success);
    EXPECT_EQ(game->IsGameSuccess(true), c.claimedSuccess) << c.landed;
  }
}

TEST_F(GoalsTest, LossKeepsItsReasonOpensTheGameOverPopupAndCountsTheStreak) {
  struct Case {
    GameFailResultReason reason;
    bool collectMode;
    int left;
    PopupType popup;
  };
  // The popup depends on how much is missing: with 2 left in a collect level the one with goal
  // details opens, with 1 or 0 left the plain one. The first row has 5 left but is no collect
  // level, so it gets the plain one as well.
  const Case cases[] = {
      {GameFailResultReason::ScoreNoStar, false, 5, PopupType::PopupGameOver},
      {GameFailResultReason::MissionFailed, true, 2, PopupType::PopupGameOverCollectInfo},
      {GameFailResultReason::MissionFailed, true, 1, PopupType::PopupGameOver},
      {GameFailResultReason::ShuffleLimit, true, 0, PopupType::PopupGameOver},
  };
  Build({"N1 N2"});
  for (const Case& c : cases) {
    PopupManager::Instance()->CloseAllPopup(false);
    // Starting from 0 makes every row a first loss. That is too short a streak for the gifts, so
    // the popup opens without any frame being stepped.
    profile->SetLevelStreakFailCount(0);
    // A decided game refuses a further result, so the flag has to be lowered before each row.
    game->isGameResult = false;
    game->isPlaying = true;
    game->isCollectMode = c.collectMode;
    SetGoal(CollectBlockType::Crow, c.left);
    game->ResultGameLose(c.reason);
    // Had this call been taken, the reason would read Other and the streak would be 2.
    game->ResultGameLose(GameFailResultReason::Other);  // decided once
    EXPECT_TRUE(game->isGameResult);
    EXPECT_FALSE(game->isPlaying);
    EXPECT_EQ(game->failReason, c.reason);
    EXPECT_EQ(Popups(), std::vector<PopupType>{c.popup});
    EXPECT_EQ(profile->lastLevelStreakFailCount, 1);
    // The streak is also written to the stored preferences, not just held in the profile.
    EXPECT_EQ(engine::Prefs::GetInt("lastLevelStreakFailCount"), 1);
  }
}

TEST_F(GoalsTest, FailStreakPlacesGiftsBeforeTheGameOverPopup) {
  struct Case {
    int32_t streakBefore;
    int bombs, rows, columns;
  };
  // The loss itself adds one to the streak before it. With 2 before, it is the third in a row and
  // brings two bombs; with 5 before, the sixth, which adds a row and a column bomb. The rows with
  // 1 and 4 sit just below those steps, and 9 shows that the help grows no further.
  const Case cases[] = {{1, 0, 0, 0}, {2, 2, 0, 0}, {4, 2, 0, 0}, {5, 2, 1, 1}, {9, 2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streakBefore);
    // A fresh board for each row, since the gifts of the previous one would otherwise be counted
    // again.
    BuildStill(0);
    PopupManager::Instance()->CloseAllPopup(false);
    game->isGameResult = false;
    profile->SetLevelStreakFailCount(c.streakBefore);
    game->ResultGameLose(GameFailResultReason::MissionFailed);
    // The popup comes after the help: the gifts are on the board when it opens.
    ASSERT_TRUE(StepUntil([&] { return PopupManager::Instance()->IsOpenPopupNow(); }, 500));
    EXPECT_EQ(CountKind(ChipType::SimpleBomb), c.bombs);
    EXPECT_EQ(CountKind(ChipType::HBomb), c.rows);
    EXPECT_EQ(CountKind(ChipType::VBomb), c.columns);
    EXPECT_FALSE(game->isRecvLevelFailBonus);
  }
}

TEST_F(GoalsTest, FailStreakGiftsAreBombsOnThePlainChips) {
  BuildStill(0);
  // Two losses before this one make it the third, the first at which gifts appear.
  profile->SetLevelStreakFailCount(2);
  game->ResultGameLose(GameFailResultReason::MissionFailed);
  ASSERT_TRUE(StepUntil([&] { return PopupManager::Instance()->IsOpenPopupNow(); }, 500));
  EXPECT_EQ(CountKind(ChipType::SimpleBomb), 2);
}

TEST_F(GoalsTest, FinalLossReportsInOrderAndReturnsToTheLobby) {
  Build({"N1 N2"});
  game->ResultGameLose(GameFailResultReason::ScoreNoStar);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameOver, "ButtonClose"));  // closed without a continue
  // No swap was made: no unmatched-move report, while the shuffle report goes
  // out with 0; the special-chip report builds its parameters and stops.
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"LEVEL_FAILED_M", "MISC_SHUFFLE_OCCURRED_M", "FIRST_TIME_LEVEL_FAILED_M"}));
  // Index 1 is the shuffle report, as the order checked above shows.
  EXPECT_EQ(tests::Param(tests::AppEvents()[1], "HOW_MANY_TIMES"), "0");
  EXPECT_EQ(tests::Param(tests::AppEvents()[0], "DID_PLAYER_QUIT"), "NO");
  EXPECT_EQ(AppEventManager::m_TempBox.sessionGameFailCount, 1);
  EXPECT_EQ(AppEventManager::m_TempBox.didClearLastPlayedLevel, 0);
  EXPECT_TRUE(game->outOfGame);
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::Lobby);
}

TEST_F(GoalsTest, EditorTestPlayReturnsToTheEditorWithoutReports) {
  Build({"N1 N2"});
  // Having come from the map tool is what marks the game as a test play.
  SceneControlManager::OldSceneType = SceneType::MapTool;
  int returns = 0;
  GameMain::sessionHooks.endTestGamePlay = [&returns] { ++returns; };
  game->ResultGameLose(GameFailResultReason::MissionFailed);
  SceneControlManager::OldSceneType = SceneType::MapTool;  // as if still in the test play
  game->ResultGameWin();
  EXPECT_EQ(returns, 2);
  // A test play never records a decision. That is also why the win was not turned away as a second
  // result after the loss, and the hook ran twice.
  EXPECT_FALSE(game->isGameResult);
  EXPECT_EQ(Opened(), 0);
  EXPECT_TRUE(tests::AppEvents().empty());
  EXPECT_EQ(profile->lastLevelStreakFailCount, 0);
}

TEST_F(GoalsTest, EndBonusTurnsEveryMoveIntoASpecialAndSetsItOff) {
  BuildStill(2);
  // A streak above zero, so that the reset by the win can be seen.
  profile->SetLevelStreakFailCount(4);
  game->ResultGameWin();
  EXPECT_TRUE(game->isGameResult);
  EXPECT_TRUE(game->isBonusTime);
  EXPECT_EQ(profile->lastLevelStreakFailCount, 0);
  // Keeps the moves left at the moment of the win. MoveCount runs down to 0 during the bonus, yet
  // the clear report below still says 2.
  EXPECT_EQ(game->remainMoveCount, 2);
  // Stops after the first of the two moves is converted, while its gift is still on the board to
  // be counted.
  ASSERT_TRUE(StepUntil([&] { return game->MoveCount() == 1; }));
  EXPECT_EQ(CountKind(ChipType::HBomb), 1);  // the first gift is a row bomb
  EXPECT_GE(game->Score(), Unit(ScoreType::RemainMove));
  ASSERT_TRUE(StepUntil([&] { return PopupManager::Instance()->IsOpenPopupNow(); }));
  EXPECT_EQ(game->MoveCount(), 0);
  EXPECT_TRUE(game->endBonusFinished);
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
  ASSERT_NE(Shown(PopupType::PopupGameClearNew), nullptr);
  const auto* data = Shown(PopupType::PopupGameClearNew)->Data<GameMain::LevelSuccessData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->score, game->Score());
  // A win shows at least one star, even when the score has earned none.
  EXPECT_EQ(data->starCount, std::max(1, game->StarPoint));
  EXPECT_EQ(Count("LEVEL_CLEARED_M"), 1);
  EXPECT_EQ(tests::Param(tests::AppEvents()[0], "NUMBER_OF_MOVES_LEFT"), "2");
  EXPECT_EQ(profile->CurrentLevelNo, 2);
  EXPECT_EQ(AdNetworkManager::GameClearedCountForAD, 1);
}

TEST_F(GoalsTest, SkipPaysEveryMoveLeftAtTheStartAndReportsOnce) {
  BuildStill(5);
  game->ResultGameWin();
  ASSERT_TRUE(StepUntil([&] { return game->MoveCount() == 4; }));
  // Taken after the first move was converted, so any points that move has already brought are in
  // it. The skip still adds 5 * 10000 = 50000, not 40000 for the four moves left.
  const int32_t before = game->Score();
  game->SkipGameEndBonus();
  EXPECT_EQ(game->Score(), before + 5 * 10000);  // a converted move counts again
  EXPECT_FALSE(game->isBonusTime);
  // No frame is stepped after the skip: the popup opens within the call itself.
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
  game->SkipGameEndBonus();  // refused
  EXPECT_EQ(game->Score(), before + 5 * 10000);
  // The step under way still finishes, scoring nothing; no second report follows.
  engine::Engine::StepFrames(500);
  EXPECT_LT(game->MoveCount(), 4);
  EXPECT_EQ(game->Score(), before + 5 * 10000);
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
  // Popups lists what is open now, while Opened counts every opening so far. Only the second would
  // reveal a popup that was opened again in place of the first.
  EXPECT_EQ(Opened(), 1);
  EXPECT_EQ(Count("LEVEL_CLEARED_M"), 1);
  EXPECT_EQ(profile->CurrentLevelNo, 2);
}

TEST_F(GoalsTest, BonusWithNothingToDoGoesStraightToTheWinReport) {
  // An empty cell and no moves: there is nothing to convert and nothing to set off, so the popup
  // must be there without a single step.
  Build({"E"});
  game->SetMoveCount(0);
  game->ResultGameWin();
  EXPECT_FALSE(game->loopSound.has_value());
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
}

TEST_F(GoalsTest, ClearPopupNextOffersTheRatingOnceAboveLevelThirty) {
  Build({"N1 N2"});
  // The lowest level at which the rating is offered.
  MapData::main->gid = 31;
  std::vector<std::string> opened;
  // Catches the address in place of starting a browser, and answers true as a launch that worked.
  platform::SystemBrowser::SetLauncher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  game->OnEventWinPopupNext();
  const auto* rating = dynamic_cast<PopupCommon*>(Shown(PopupType::PopupCommonYesNo));
  ASSERT_NE(rating, nullptr);
  // The built-in texts, not their keys.
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  EXPECT_EQ(rating->TextTitle->text, texts->GetLangValue("POPUP_RATING_TITLE"));
  EXPECT_EQ(rating->TextMessage->text, texts->GetLangValue("POPUP_RATING_DESC"));
  // The stored mark is set as soon as the offer is shown, before any answer; it keeps the second
  // call below from offering again.
  EXPECT_EQ(engine::Prefs::GetInt("Rating"), 1);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonYesNo, "ButtonOK"));
  // The store answer opens the game's store page.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], UIManager::StoreURL());
  EXPECT_TRUE(platform::SystemBrowser::IsWebAddress(opened[0]));
  // Answering the rating leads on to the start popup that Next would otherwise have opened
  // directly.
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameStart});
  EXPECT_EQ(Opened(), 2);
  ASSERT_NE(Shown(PopupType::PopupGameStart)->Data<PopupDataGameStart>(), nullptr);
  EXPECT_EQ(Shown(PopupType::PopupGameStart)->Data<PopupDataGameStart>()->level, profile->CurrentLevelNo);

  PopupManager::Instance()->CloseAllPopup(false);
  game->OnEventWinPopupNext();  // offered once
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameStart});
  // One more than before: the start popup alone, with no rating ahead of it.
  EXPECT_EQ(Opened(), 3);
}

TEST_F(GoalsTest, ClearPopupNextMakesTheNextLevelCurrentAndItsStartPopupLeadsToTheLobby) {
  const LevelFixture fixture = LevelFixture::Load("levels.json");
  // The catalogue must know the next level before the win, as the button on the clear popup makes
  // that level current.
  LevelCatalogue& catalogue = ServerDataTable::Instance()->Catalogue();
  catalogue.ReceiveServerGameData(fixture.levels);
  catalogue.ReceiveServerMapData(fixture.maps);
  BuildStill(0);
  game->ResultGameWin();
  ASSERT_TRUE(StepUntil([&] { return Shown(PopupType::PopupGameClearNew) != nullptr; }));
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonOK"));
  ASSERT_NE(MapData::Main(), nullptr);
  // Level 2 is now the main map although its start popup has not been answered yet.
  EXPECT_EQ(MapData::Main()->gid, 2);
  EXPECT_GT(Settle(), 0);  // the board still plays on the level it was built from
  ASSERT_NE(Shown(PopupType::PopupGameStart), nullptr);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameStart, "ButtonClose"));
  EXPECT_EQ(board->slotGroup.Get(), nullptr);
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::Lobby);
}

// The level-end report goes to the game server once per decided end.
class GoalsReportTest : public GoalsTest {
 protected:
  nettest::LoopbackServer server;
  // Uses the base fixture's directory, which exists by then because base classes are constructed
  // before the members here.
  std::string settingsPath = (dir.Path() / "settings.json").string();

  void SetUp() override {
    GoalsTest::SetUp();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed on.
    std::ofstream(settingsPath) << "{\"GameServerURL\": \"" << server.BaseUrl() << "\"}";
    GameSettingsFile::SetPath(settingsPath);
    NetworkManager::hooks.currentNetStatus = [] { return 4; };
    server.Script("/game_end", {200, "{}"});
    // A recognisable key, looked for again in the report of the loss.
    CurrentLevelCache::GameKey = 77;
  }
  void TearDown() override {
    // Requests still open are dropped before the base fixture is taken down. The server is a
    // member, so it lives until after this method.
    platform::HttpClient::AbortAll();
    GoalsTest::TearDown();
  }
  // Waits until at least n requests have arrived and none is still open; a negative frame count
  // means the wait failed. The assertion leaves only this helper, so a test that calls it runs on
  // and must check the requests itself.
  void AwaitRequests(size_t n) {
    ASSERT_GE(nettest::StepFramesUntil([&] {
                return server.RequestCount() >= n && platform::HttpClient::ActiveCount() == 0;
              }),
              0);
    nettest::StepNetFrames(2);
  }
};

TEST_F(GoalsReportTest, ASkipAfterTheBonusEndedIsRefused) {
  BuildStill(1);
  game->ResultGameWin();
  ASSERT_TRUE(StepUntil([&] { return PopupManager::Instance()->IsOpenPopupNow(); }));
  // The win report has to be through before the skip, so that any second one would stand out in
  // the list of requests.
  AwaitRequests(1);
  const int32_t score = game->Score();
  game->SkipGameEndBonus();  // the skip button stays shown during the clear popups
  // Gives a wrongly sent second report time to reach the server before the requests are counted.
  nettest::StepNetFrames(10);
  EXPECT_EQ(game->Score(), score);
  EXPECT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Opened(), 1);
  EXPECT_EQ(Count("LEVEL_CLEARED_M"), 1);
  EXPECT_EQ(profile->CurrentLevelNo, 2);
  const auto sent = server.RequestsTo("/game_end");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("level_cleared"), "1");
  // The one move left when the win was decided, not what remains after the bonus has spent it.
  EXPECT_EQ(sent[0].Field("left_move_count"), "1");
}

TEST_F(GoalsReportTest, EveryLossIsReportedAsNotCleared) {
  Build({"N1 N2"});
  game->ResultGameLose(GameFailResultReason::MissionFailed);
  AwaitRequests(1);
  const auto sent = server.RequestsTo("/game_end");
  // Exactly one: AwaitRequests would also be content with more.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("level_cleared"), "0");
  EXPECT_EQ(sent[0].Field("game_key"), "77");
}
