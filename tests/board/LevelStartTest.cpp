// The level start and the ways out of a level: the start log and its game
// key, the goal intro and the first board pass, retry and quit with their
// end logs, the editor's test play, and the gift specials.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameWiring.h"
#include "board/ControlAssistant.h"
#include "board/pieces/SimpleChip.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Collider2D.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "foundation/LocalizingStringManager.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "net/WebCommandBase.h"
#include "platform/HttpClient.h"
#include "platform/ReachabilityMonitor.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "net/CurrentLevelCache.h"
#include "support/BoardFixture.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/PopupProbe.h"
#include "ui/PopupGameMessage.h"
#include "ui/PopupCommon.h"
#include "ui/PopupLiteTutorial.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "support/ErrorLog.h"
#include "support/LogCatcher.h"
#include "support/AppEventLog.h"

using Rows = std::vector<std::string>;

// The start and end logs travel as real HTTP requests to a loopback server, so a test can read
// back their fields. A test normally calls StartAndAnswer, then CloseGoalIntro, then
// StepUntilStartStepEnded, in that order: the start step does not end while the goal intro is up.
// StepUntil gives a negative number when its frame limit runs out, hence the comparisons with 0.
class LevelStartTest : public BoardTest {
 protected:
  static constexpr int kGid = 41;
  // Must equal the game_key in the answer scripted in SetUp. StartAndAnswer waits for this value,
  // so changing only one of the two makes the wait run out.
  static constexpr int kGameKey = 77;

  void SetUp() override {
    BoardTest::SetUp();
    GameWiring::InstallLevelModel();
    tests::WatchLevelEnds();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before SetPath hands its path to the settings.
    std::ofstream(settingsPath) << "{\"GameServerURL\": \"" << server.BaseUrl() << "\", " << adtest::kSettingsFields
                                << "}";
    GameSettingsFile::SetPath(settingsPath.string());
    adtest::Ready();
    monitor.Set(platform::ReachabilityStatus::NetVerified);
    // The hook asks the monitor at every call, so a test may change the network status in the
    // middle of a level.
    NetworkManager::hooks.currentNetStatus = [this] { return static_cast<int>(monitor.Status()); };
    NetCommonData::hooks.deviceId = [] { return std::string("device-0001"); };
    server.Script("/game_start", {200, R"({"m_PLAY":{"result":"success","game_key":77}})"});
    server.Script("/game_end", {200, "{}"});
    SceneControlManager::CurrentSceneType = SceneType::Game;
    // The scene the player came from decides the kind of play: Lobby is a player's level with
    // intro and logs, while MapTool makes it an editor's test play. Tests of the editor overwrite
    // this before StartProto.
    SceneControlManager::OldSceneType = SceneType::Lobby;
  }

  void TearDown() override {
    // Transfers end before the board is torn down, so no answer is still under way while the
    // objects of the level go.
    platform::HttpClient::AbortAll();
    BoardTest::TearDown();
    std::error_code ec;
    // The overload with an error code does not throw, so a file that cannot be removed does not
    // fail the test.
    std::filesystem::remove(settingsPath, ec);
  }

  // A one-sub-board level of these rows (top row first), not yet started.
  static std::unique_ptr<MapData> Level(const Rows& rowsTopFirst, GoalTarget target = GoalTarget::Score) {
    // Missing rows are added on top, so the given ones lie at the bottom: three rows come after
    // six empty ones. At most nine rows may be passed, because the subtraction is unsigned and
    // would wrap.
    Rows rows(9 - rowsTopFirst.size(), "0 0 0 0 0 0 0 0 0");
    for (std::string row : rowsTopFirst) {
      // Cells are counted by their spaces, so they must be separated by exactly one. "N1 N2 N3"
      // has two spaces, n starts at 3, and six empty cells are appended to reach nine.
      for (size_t n = std::count(row.begin(), row.end(), ' ') + 1; n < 9; ++n) row += " 0";
      rows.push_back(row);
    }
    PacketGameMapData row;
    row.gid = kGid;
    row.mid = 1;
    row.board_data = LevelFixture::BoardText(rows);
    auto level = std::make_unique<MapData>();
    level->gid = kGid;
    level->moveCount = 20;
    level->target = target;
    // Leaves the level with exactly one sub-board, whatever a new MapData already holds.
    level->listBoardData.clear();
    level->listBoardData.push_back(std::make_unique<MapBoardData>(row));
    return level;
  }

  // No chip kind occurs more than twice among the nine, so neither a swap nor a shuffle can bring
  // three of a kind together. Nothing matches by itself, and the level is in the end lost for want
  // of a move. Changing a chip here can break the tests that count moves, events or shuffles.
  static std::unique_ptr<MapData> QuietLevel(GoalTarget target = GoalTarget::Score) {
    return Level({"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"}, target);
  }

  // Starts the level and waits for the start log's answer.
  void StartAndAnswer(std::unique_ptr<MapData> level) {
    game->StartProto(std::move(level));
    // The game key arrives only with the server's answer, so reaching it shows that the start log
    // went out and was answered. The end log later carries this key.
    ASSERT_GE(nettest::StepFramesUntil([] { return CurrentLevelCache::GameKey == kGameKey; }), 0);
  }

  // Closes the goal intro as the player would: a tap on it once it holds,
  // then its slide-out. Its times are cut short, as a view may set them,
  // so these boards without a move are judged soon after.
  void CloseGoalIntro() {
    auto* banner = dynamic_cast<PopupGameMessage*>(popuptest::Find(PopupType::PopupGameMessageStart));
    ASSERT_NE(banner, nullptr);
    // The banner must still be on its way in, since the shorter times below are set before its
    // hold begins.
    ASSERT_FALSE(banner->isShowing);
    banner->tweenValueInTime = 0.1f;
    banner->tweenValueShowingTime = 1;
    banner->tweenValueOutTime = 0.2f;
    // The tap is held back until the banner holds, as one during the slide-in would not test the
    // close that a player makes.
    ASSERT_GE(engine::Engine::StepUntil([banner] { return banner->isShowing; }, 100), 0);
    popuptest::Tap(popuptest::FindDeep(banner->gameObject(), "ButtonClose"));
    ASSERT_GE(engine::Engine::StepUntil(
                  [] { return popuptest::Find(PopupType::PopupGameMessageStart) == nullptr; }, 20),
              0);
  }

  bool StepUntilStartStepEnded() {
    // Both flags are needed: the first tells that the opening board pass is over, the second that
    // the turn after it has been judged. The result is false if 300 frames do not suffice.
    return engine::Engine::StepUntil([this] { return !game->isFirstBoardSetting && game->isTurnResultEnd; }, 300) >= 0;
  }

  // Steps until every transfer has ended and `requests` reached the server.
  void SettleAfter(size_t requests) {
    // Neither condition is enough alone. No transfer is active before the first one starts, and a
    // request already counted by the server may still be waiting for its answer.
    ASSERT_GE(nettest::StepFramesUntil([&] {
                return server.RequestCount() >= requests && platform::HttpClient::ActiveCount() == 0;
              }),
              0);
    nettest::StepNetFrames(2);
  }

  // Searches everything logged so far, so it tells that an event occurred but not when or how
  // often. Tests that care about order clear the log first and compare the whole list.
  bool Sent(const std::string& name) const {
    return std::any_of(tests::AppEvents().begin(), tests::AppEvents().end(),
                       [&](const tests::AppEvent& e) { return e.name == name; });
  }

  nettest::LoopbackServer server;
  platform::ManualReachabilityMonitor monitor;
  // The process id keeps test processes that run side by side from overwriting each other's
  // settings file.
  std::filesystem::path settingsPath =
      std::filesystem::temp_directory_path() / ("level-start-settings-" + std::to_string(::getpid()) + ".json");
};

TEST_F(LevelStartTest, StartLogsTheLevelBuildsItAndPlaysAfterTheGoalIntro) {
  StartAndAnswer(QuietLevel());
  const auto starts = server.RequestsTo("/game_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].Field("gid"), "41");
  EXPECT_EQ(starts[0].Field("initial_move_count"), "20");
  EXPECT_EQ(game->MoveCount(), 20);
  EXPECT_EQ(hud->shownMoveCount, 20);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_NE(board->slotGroup.Get(), nullptr);
  EXPECT_TRUE(Sent("TIME_SPENT_M_2"));

  CloseGoalIntro();
  // The full frame rate applies from the close of the intro and falls to the low one when the
  // start step ends, so the two checks must stand on either side of that wait.
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);
  EXPECT_EQ(adtest::Shown(), (std::vector<std::string>{"banner_hide"}));
  ASSERT_TRUE(StepUntilStartStepEnded());
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::LOW_FPS);
  EXPECT_FALSE(game->isGameResult);
}

// These chips never make a move. While the goal intro is up the level has
// not begun and is not judged; once it has gone the shuffle gives up on
// them and the level is lost.
TEST_F(LevelStartTest, ABoardWithoutAMoveIsJudgedOnlyOnceTheGoalIntroHasGone) {
  StartAndAnswer(QuietLevel());
  ASSERT_NE(popuptest::Find(PopupType::PopupGameMessageStart), nullptr);
  int introFrames = 0;
  // CloseGoalIntro is not used here: the banner runs its full times and leaves by itself while
  // each frame is checked. The limit of 1000 frames turns a banner that never leaves into a
  // failure instead of an endless loop.
  while (popuptest::Find(PopupType::PopupGameMessageStart) != nullptr && introFrames < 1000) {
    engine::Engine::Step();
    ++introFrames;
    ASSERT_FALSE(game->isGameResult) << "lost under the goal intro, frame " << introFrames;
    ASSERT_EQ(game->shuffleOccurredCount, 0);
  }
  ASSERT_EQ(popuptest::Find(PopupType::PopupGameMessageStart), nullptr);
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isGameResult; }, 600), 0);
  EXPECT_EQ(game->failReason, GameFailResultReason::ShuffleLimit);
}

// The goal intro opens without the blocker: a tap beside it, on the board,
// neither cuts its hold short nor takes a chip.
TEST_F(LevelStartTest, ATapBesideTheGoalIntroNeitherClosesItNorReachesTheBoard) {
  StartAndAnswer(QuietLevel());
  // Gives the cells something a tap can hit. Without colliders the tap could not take a chip in
  // any case, and the last check would prove nothing.
  for (const auto& [key, ref] : board->slots)
    if (Slot* cell = ref.Get()) cell->gameObject()->AddComponent<engine::Collider2D>(engine::Vec2{68, 68});
  auto* banner = dynamic_cast<PopupGameMessage*>(popuptest::Find(PopupType::PopupGameMessageStart));
  ASSERT_NE(banner, nullptr);
  ASSERT_GE(engine::Engine::StepUntil([banner] { return banner->isShowing; }, 300), 0);
  const engine::Vec3 cell = levelScene.camera->WorldToScreenPoint(At(1, 1)->gameObject()->Position());
  // Checks the premise of the test: the chosen cell must lie outside the banner's main view, or
  // the tap would land on the banner instead of beside it.
  ASSERT_FALSE(engine::RectTransform::Of(banner->ObjectMainView.Get())->ContainsScreenPoint({cell.x, cell.y}));
  popuptest::TapAt({cell.x, cell.y});
  EXPECT_TRUE(banner->isShowing);
  EXPECT_FALSE(banner->stopShowDelay);
  EXPECT_EQ(levelScene.control->PressedChip(), nullptr);
}

TEST_F(LevelStartTest, ATutorialLevelShowsItsOwnTutorialPageWhichATapBesideDoesNotClose) {
  // Index 3 opens tutorial group 3, whose title key ends in 4 because the text keys count from
  // one. The table is changed before the start so that this level finds its tutorial.
  ServerDataTable::Instance()->TutorialOpenLevel[3] = kGid;
  StartAndAnswer(QuietLevel());
  CloseGoalIntro();
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupLiteTutorial) != nullptr; }, 300), 0);
  auto* page = dynamic_cast<PopupLiteTutorial*>(popuptest::Find(PopupType::PopupLiteTutorial));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->ObjTutorailGroups[3]->ActiveSelf());
  EXPECT_EQ(page->TextTutorialTitle->text, LocalizingStringManager::Instance()->GetLangValue("TUTORIAL_TITLE_4"));
  // Lets the page finish opening, so that the tap beside it meets a page that could react.
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  popuptest::TapAt({20, 20});
  EXPECT_NE(popuptest::Find(PopupType::PopupLiteTutorial), nullptr);
  // Pressed at once: this board has no move, and its loss opens over the page.
  popuptest::Tap(popuptest::FindDeep(page->gameObject(), "ButtonOK"));
  EXPECT_EQ(popuptest::Find(PopupType::PopupLiteTutorial), nullptr);
}

TEST_F(LevelStartTest, MovesWonByAnAdvertOnTheLastClearArriveAtTheNextStart) {
  GameMain::rewardMove3ByADStart = true;
  StartAndAnswer(QuietLevel());
  CloseGoalIntro();
  // The flag is already spent when the intro has closed, so a later start does not grant the moves
  // again. The count is read only after the board has settled: 20 + 3 = 23.
  EXPECT_FALSE(GameMain::rewardMove3ByADStart);
  ASSERT_TRUE(StepUntilStartStepEnded());
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->MoveCount(), 23);
}

struct LeaveCase {
  const char* name;
  bool retry;
  SceneType scene;
  // Expected value in the event box: 1 after a retry and -1 after a quit, which is not the way
  // round the name suggests.
  int32_t didPlayerQuit;
};

class LeaveLevelTest : public LevelStartTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveLevelTest, RetryAndQuitEndTheLevelWithAnEndLog) {
  const LeaveCase& c = GetParam();
  StartAndAnswer(QuietLevel());
  CloseGoalIntro();
  ASSERT_TRUE(StepUntilStartStepEnded());
  if (c.retry)
    game->OnEventGameRetry();
  else
    game->OnEventExitYes();
  // These three checks run without a frame in between: leaving ends the play and drops the slot
  // group within the call itself. Only the logs need the wait that follows.
  EXPECT_FALSE(game->isPlaying);
  EXPECT_TRUE(game->isGameResult);
  EXPECT_EQ(board->slotGroup.Get(), nullptr);
  // Two requests are the start log and the end log. The end log must carry the key from the
  // start's answer, here as the text "77".
  SettleAfter(2);
  const auto ends = server.RequestsTo("/game_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].Field("game_key"), "77");
  EXPECT_EQ(ends[0].Field("level_cleared"), "0");
  EXPECT_EQ(SceneControlManager::NewSceneType, c.scene);
  EXPECT_EQ(tests::LoggedLevelEnds(), std::vector<bool>{false});
  EXPECT_EQ(AppEventManager::m_TempBox.didPlayerQuit, c.didPlayerQuit);
  EXPECT_EQ(AppEventManager::m_TempBox.sessionGameFailCount, 1);
  EXPECT_TRUE(Sent("LEVEL_FAILED_M"));
  EXPECT_EQ(GameMain::retryCount, c.retry ? 1 : 0);
}

// A level left counts a start before its fail report; a retry counts the
// new play's start too, the quit the stretch spent in the level.
TEST_P(LeaveLevelTest, ALeftLevelCountsAStartBeforeItsFailReport) {
  const LeaveCase& c = GetParam();
  StartAndAnswer(QuietLevel());
  CloseGoalIntro();
  ASSERT_TRUE(StepUntilStartStepEnded());
  // Drops the events of the start, so the list compared below holds only what leaving the level
  // sends.
  tests::ClearAppEvents();
  if (c.retry)
    game->OnEventGameRetry();
  else
    game->OnEventExitYes();
  SettleAfter(2);
  std::vector<std::string> names;
  for (const tests::AppEvent& e : tests::AppEvents()) names.push_back(e.name);
  std::vector<std::string> wanted = {"LEVEL_STARTED_M", "LEVEL_FAILED_M", "MISC_SHUFFLE_OCCURRED_M"};
  if (c.retry) {
    // The second LEVEL_STARTED_M belongs to the new play; the first one in the list belongs to the
    // level just left.
    wanted.insert(wanted.end(), {"LEVEL_RESET_WITHOUT_USING_MOVE_M", "LEVEL_STARTED_M"});
  } else {
    wanted.emplace_back("TIME_SPENT_M_2");
  }
  EXPECT_EQ(names, wanted);
}

// Each case runs through both tests of the suite. Its name becomes part of the test name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Leave, LeaveLevelTest,
                         testing::Values(LeaveCase{"retry", true, SceneType::Game, 1},
                                         LeaveCase{"quit", false, SceneType::Lobby, -1}),
                         [](const testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

TEST_F(LevelStartTest, RetriesForceTheAdvertAtTheServersClearCount) {
  // With a count of 2, the first retry raises retryCount to 1 and shows nothing. The second
  // reaches 2, shows the interstitial and sets the counter back to 0.
  ServerDataTable::Instance()->InterstitalGameClearCount = 2;
  StartAndAnswer(QuietLevel());
  game->ForceQuitProgress(true);
  EXPECT_EQ(GameMain::retryCount, 1);
  EXPECT_TRUE(adtest::Shown().empty());  // offered, but not due
  game->ForceQuitProgress(true);
  EXPECT_EQ(GameMain::retryCount, 0);
  EXPECT_EQ(adtest::Shown(), std::vector<std::string>{"interstitial"});
}

TEST_F(LevelStartTest, EditorTestPlaySkipsTheIntroAndEveryWayOutReturnsToTheEditor) {
  SceneControlManager::OldSceneType = SceneType::MapTool;
  int editorTold = 0;
  GameMain::sessionHooks.endTestGamePlay = [&editorTold] { ++editorTold; };
  // StartProto is called directly because StartAndAnswer would wait for a game key, and an
  // editor's play sends no start log that could bring one.
  game->StartProto(QuietLevel());
  EXPECT_EQ(PopupManager::Instance()->openedCount, 0);
  ASSERT_TRUE(StepUntilStartStepEnded());
  game->OnEventExitYes();
  // Gives a log sent by mistake time to reach the server, so that the count of zero below means
  // something.
  nettest::StepNetFrames(5);
  // A designer's play is no player's: no level log at its start or its end.
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::MapTool);
  EXPECT_EQ(editorTold, 1);
  EXPECT_FALSE(Sent("LEVEL_FAILED_M"));
}

TEST_F(LevelStartTest, AnEditorLevelThatDoesNotBuildLeadsBackToTheEditor) {
  SceneControlManager::OldSceneType = SceneType::MapTool;
  std::unique_ptr<MapData> level = QuietLevel();
  // The negative probability is what keeps this otherwise playable level from building.
  level->listBoardData[0]->dicGeneratorSpecialDropBlock[BoardPosition(0, 8)].dropBlocks[0].prob = -1;
  // Must stand before StartProto, since the error is logged during that call. The alarm is then
  // pressed without a frame in between.
  tests::ExpectErrorLog logged("level cannot be played");
  game->StartProto(std::move(level));
  ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonAlarm, "ButtonOK"));
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::MapTool);
}

// --- mended corners of the start

TEST_F(LevelStartTest, RoadLevelPlaysAgainAfterItsStartStep) {
  StartAndAnswer(QuietLevel(GoalTarget::Pennivale));
  CloseGoalIntro();
  EXPECT_FALSE(game->isPlaying);  // held for the road intro
  ASSERT_TRUE(StepUntilStartStepEnded());
  EXPECT_TRUE(game->isPlaying);
}

// The start step has to end within its frame limit although no jelly flight completes the flag,
// and it has to set the flag itself.
TEST_F(LevelStartTest, JellyLevelWithoutAFirstJellyFlightStillStarts) {
  StartAndAnswer(QuietLevel(GoalTarget::Jelly));
  Slot::isFirstJellyComplete = false;  // as the jelly set-up of the build leaves it
  CloseGoalIntro();
  ASSERT_TRUE(StepUntilStartStepEnded());
  EXPECT_TRUE(Slot::isFirstJellyComplete);
}

// --- gift specials

class GiftTest : public BoardTest {
 protected:
  // Runs the gift routine alone, without a level start, and returns false if it is still running
  // after 200 frames. Its end does not mean that its effects have landed, so a test of flying
  // moves settles the board as well.
  bool RunGift(int buffID, int moveCount = 0) {
    engine::RoutineHandle gift = game->StartRoutine(game->playWithBuffItems(buffID, moveCount));
    return engine::Engine::StepUntil([&gift] { return !gift.IsRunning(); }, 200) >= 0;
  }
};

struct GiftCase {
  const char* name;
  Rows before;
  int buffID;
  Rows after;
};

class GiftPlacementTest : public GiftTest, public testing::WithParamInterface<GiftCase> {};

// In the case of two chips, N1 lies at the bottom and is listed first, while N2 is last and never
// drawn, so N1 becomes RB. In the jailed row only N3 can take the gift and turns into H3.
TEST_P(GiftPlacementTest, GiftGoesToAPlainChipThatCanTakeIt) {
  const GiftCase& c = GetParam();
  Build(c.before);
  ASSERT_TRUE(RunGift(c.buffID));
  // The size to read comes from the expected rows, whose cells must be two characters wide with
  // one space between: "N4 H3 N4" has 8 characters, and (8 + 1) / 3 gives 3 columns. Jails are not
  // part of this text, so "N4:O1" reads back as "N4".
  EXPECT_EQ(Board(static_cast<int>(c.after[0].size() + 1) / 3, static_cast<int>(c.after.size())), c.after);
}

// The chips are listed column by column, bottom to top.
INSTANTIATE_TEST_SUITE_P(
    Gifts, GiftPlacementTest,
    testing::Values(GiftCase{"single_chip_takes_it", {"N1"}, 5, {"B1"}},
                    GiftCase{"last_of_two_is_never_drawn", {"N2", "N1"}, 6, {"N2", "RB"}},
                    GiftCase{"jailed_chips_are_passed_over", {"N4:O1 N3 N4:O1"}, 3, {"N4 H3 N4"}},
                    GiftCase{"every_chip_jailed_gives_nothing", {"N4:O1 N5:O1"}, 4, {"N4 N5"}},
                    GiftCase{"unknown_buff_gives_nothing", {"N1 N2"}, 7, {"N1 N2"}}),
    [](const testing::TestParamInfo<GiftCase>& p) { return std::string(p.param.name); });

TEST_F(GiftTest, MovesGiftFliesTheMovesToTheCounter) {
  Build({"N1 N2"});
  game->SetMoveCount(4);
  // The counter starts at 4 and the gift brings 3, so 7 is expected once the flights are over. An
  // effect count of 0 shows that none is left in the air.
  ASSERT_TRUE(RunGift(12, 3));
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->MoveCount(), 7);
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
}

// --- the start gifts that the profile arms

class StartGiftTest : public GiftTest {
 protected:
  void SetUp() override {
    GiftTest::SetUp();
    // The data folder and the sync hook are set before the profile is fetched, so the test works
    // on its own temporary folder and the sync call does nothing.
    engine::DataFolder::SetPath(dir.Path().string());
    PlayerDataManager::hooks.syncUserDataToServer = [] {};
    profile = PlayerDataManager::Instance();
    engine::Engine::Step();
    Build({"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"});
    game->SetMoveCount(10);
  }

  bool RunStartStep() {
    game->StartRoutine(game->firstDyanmicBoard(0));
    // Settle runs only if the start step ended in time, and both must succeed. Gifts are placed or
    // still flying during the step, so chips and moves are counted after the board is at rest.
    return engine::Engine::StepUntil([this] { return !game->isFirstBoardSetting; }, 600) >= 0 && Settle() > 0;
  }

  int Count(ChipType type) const {
    int n = 0;
    // Empty cells and cells without a chip are passed over, so the count covers only chips of
    // exactly this type.
    for (const auto& [key, cell] : board->slots)
      if (Slot* s = cell.Get(); s != nullptr && s->GetChip() != nullptr && s->GetChip()->chipType == type) ++n;
    return n;
  }

  // Returns a reference into the profile, so a test can set the stock as well as read it.
  int32_t& Stock(BoosterType type) { return profile->BoosterCount[static_cast<size_t>(type)]; }

  storetest::TempFolder dir;
  PlayerDataManager* profile = nullptr;
};

TEST_F(StartGiftTest, ArmedPreBoostersPlaceTheirGiftsAndCostOneEach) {
  profile->runPreBooster = {true, true, true};  // plus moves, line bombs, bombs
  Stock(BoosterType::PrePlusMove) = 2;
  // Armed with nothing in stock, this booster still places its two line bombs and counts as used.
  // Only the deduction stops at 0.
  Stock(BoosterType::PreHBomb) = 0;
  Stock(BoosterType::PreSimpleBomb) = 1;
  ASSERT_TRUE(RunStartStep());
  // The plus-moves gift adds 3 to the 10 moves set in SetUp. The other two boosters add two
  // special chips each: one HBomb and one VBomb, then two SimpleBombs.
  EXPECT_EQ(game->MoveCount(), 13);
  EXPECT_EQ(Count(ChipType::HBomb), 1);
  EXPECT_EQ(Count(ChipType::VBomb), 1);
  EXPECT_EQ(Count(ChipType::SimpleBomb), 2);
  EXPECT_EQ(Stock(BoosterType::PrePlusMove), 1);
  EXPECT_EQ(Stock(BoosterType::PreHBomb), 0);  // never below 0
  EXPECT_EQ(Stock(BoosterType::PreSimpleBomb), 0);
  // The boosters are disarmed once spent, so the next start does not place them again.
  EXPECT_EQ(profile->runPreBooster, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(CurrentLevelCache::UsedBoosterCounts, (std::array<int32_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::count_if(tests::AppEvents().begin(), tests::AppEvents().end(),
                          [](const tests::AppEvent& e) { return e.name == "PREBOOSTER_USED"; }),
            3);
  EXPECT_TRUE(game->isTurnResultEnd);
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::LOW_FPS);
}

class FailStreakGiftTest : public StartGiftTest, public testing::WithParamInterface<int> {};

TEST_P(FailStreakGiftTest, OnlyAStreakOfExactlyTenGivesTheRainbowGift) {
  profile->lastLevelStreakFailCount = GetParam();
  ASSERT_TRUE(RunStartStep());
  EXPECT_EQ(Count(ChipType::RainbowBomb), GetParam() == 10 ? 1 : 0);
  EXPECT_EQ(game->MoveCount(), 10);
}

// The neighbours 9 and 11 show that the gift hangs on equality with ten, not on reaching it.
INSTANTIATE_TEST_SUITE_P(Streak, FailStreakGiftTest, testing::Values(9, 10, 11));

TEST_F(LevelStartTest, ALevelWhoseRowsDoNotBuildIsReportedAndNotPlayed) {
  // Both ways out of the alarm lead to the lobby: the level is dead.
  for (const char* button : {"ButtonOK", "ButtonClose"}) {
    SCOPED_TRACE(button);
    // Each button gets a fresh fixture: the first pass tears down what the framework has set up,
    // the second what the first one left. The framework's own TearDown then matches the last
    // SetUp.
    TearDown();
    SetUp();
    PacketGameLevelData row;
    row.gid = 77;
    row.game_mode = 99;  // no such goal family
    ServerDataTable::Instance()->Catalogue().dicServerGameData[row.gid] = row;
    // Cleared beforehand, so the check after StartProto shows that the failed start did not switch
    // play on.
    game->isPlaying = false;
    // On a French device; the texts are read in the device language once.
    engine::Device::SetLanguageOverride("fr_FR.UTF-8");
    LocalizingStringManager::Instance()->Load(engine::Device::SystemLanguage());
    // Both log watchers must exist before StartProto, which is where the refused level is
    // reported. They end with each pass, so the second button needs a report of its own.
    nettest::LogCatcher lines;
    tests::ExpectErrorLog logged("level cannot be played");
    game->StartProto(77);
    engine::Engine::StepFrames(5);
    EXPECT_FALSE(game->isPlaying);
    const auto* alarm = dynamic_cast<PopupCommon*>(popuptest::Find(PopupType::PopupCommonAlarm));
    ASSERT_NE(alarm, nullptr);
    // The player reads a notice; the reason goes to the log.
    EXPECT_EQ(alarm->TextTitle->text, "Information");
    EXPECT_EQ(alarm->TextMessage->text,
              "Ce niveau ne peut pas être joué pour le moment. Retournons à la carte des niveaux.");
    EXPECT_TRUE(lines.Contains("game_mode"));
    EXPECT_EQ(PopupManager::Instance()->openedCount, 1);  // the alarm alone, no goal banner
    ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonAlarm, button));
    EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::Lobby);
  }
}
