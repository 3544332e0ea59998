#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "level/GameFailResultReason.h"
#include "data/BoosterType.h"
#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "live/PopupDailySpinReward.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetworkManager.h"
#include "net/PackageDataUserCSRewardData.h"
#include "platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/KillAtWrite.h"
#include "support/LobbyProbe.h"
#include "support/LogCatcher.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "support/PopupProbe.h"
#include "board/ControlAssistant.h"
#include "foundation/LocalizingStringManager.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/LobbyManager.h"
#include "ui/PopupGameClearNew.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupSetting.h"
#include "ui/UIManager.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "foundation/GlobalSetting.h"
#include "foundation/Utils.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

using engine::DateTime;
using engine::GameObject;

// A day outside every seasonal period, and one inside Christmas.
const DateTime kJune{2026, 6, 15, 12, 0, 0};
const DateTime kChristmas{2026, 12, 25, 12, 0, 0};

class LobbyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    engine::Clock::SetFixed(kJune);
    lobbytest::InstallOfflineGame();
    // Spun today: no automatic offer covers the list, but where a case asks.
    SpunDailyAgo(0.1);
    lobbytest::LoadBootScene();
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  // Shows the lobby with the player on level `current` (and the level
  // limit at `maxLevel`, when given), once the profile has loaded.
  SceneLobby* ShowLobby(int current, int maxLevel = 0) { return lobbytest::ShowLobby(current, maxLevel, 2); }
  static bool On(const UILevelBall* ball, const char* part) {
    const GameObject* go = ball->gameObject()->FindChild(part);
    return go != nullptr && go->ActiveSelf();
  }

  static void SpunDailyAgo(double days) {
    engine::Prefs::SetString("LastDailyBonus", DateTimeText::Format(engine::Clock::Now().AddDays(-days)));
  }

  storetest::TempFolder data;
};

}  // namespace

TEST_F(LobbyTest, TheListHasARowForEveryFiveLevelsOfTheLimitAndOneForTheRest) {
  struct Case {
    int maxLevel, rows;
  };
  for (const Case c : {Case{40, 8}, Case{1003, 201}, Case{12, 3}}) {
    SCOPED_TRACE(c.maxLevel);
    TearDown();
    SetUp();
    SceneLobby* lobby = ShowLobby(1, c.maxLevel);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->scrollView->TotalItemCount(), c.rows);
    EXPECT_FLOAT_EQ(lobby->LevelBallScrollRect->content.Get()->SizeDelta().y, SceneLobby::kRowHeight * c.rows);
    // Row r is named r + 1 and holds levels 5r + 1 to 5r + 5.
    GameObject* first = lobby->scrollView->ViewFor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "1");
    for (int level = 1; level <= 5; ++level) EXPECT_NE(lobby->BallOf(level), nullptr) << level;
  }
}

// Levels past the last full row sit on a shorter last row: every level up
// to the limit has its ball, none beyond it, and the list opens on the
// current one, which a tap starts, also from the last row.
TEST_F(LobbyTest, EveryLevelUpToTheLimitHasABallAndTheCurrentOneStartsFromTheList) {
  struct Case {
    int maxLevel;  // 0: the shipped tables' own
    int current;   // 0: the limit (the tables hold no level 61: 60 is started there)
  };
  const Case cases[] = {{0, 0}, {0, 56}, {55, 0}, {56, 0}, {61, 60}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    const int limit = c.maxLevel > 0 ? c.maxLevel : ServerDataTable::MAX_LEVEL;
    const int current = c.current > 0 ? c.current : limit;
    SCOPED_TRACE(std::to_string(limit) + "/" + std::to_string(current));
    SceneLobby* lobby = ShowLobby(current, limit);
    ASSERT_NE(lobby, nullptr);
    const int rows = (limit + 4) / 5;
    EXPECT_EQ(lobby->scrollView->TotalItemCount(), rows);

    // The show's scroll brings the current ball into the list's view.
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    const UILevelBall* ball = lobby->BallOf(current);
    ASSERT_NE(ball, nullptr);
    const engine::Rect view = lobby->RTLevelBallScrollPanel->ScreenRect();
    const engine::Rect at = engine::RectTransform::Of(ball->gameObject())->ScreenRect();
    EXPECT_GE(at.y, view.y);
    EXPECT_LE(at.y + at.height, view.y + view.height);
    ASSERT_TRUE(lobbytest::TapBall(current));
    ASSERT_TRUE(popuptest::Press(PopupType::PopupGameStart, "ButtonOK"));
    ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
    ASSERT_NE(MapData::Main(), nullptr);
    EXPECT_EQ(MapData::Main()->gid, current);

    // Back in the lobby, row by row.
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby);
    ASSERT_TRUE(lobbytest::Shown(SceneType::Lobby));
    lobby = lobbytest::Lobby();
    engine::RectTransform* content = lobby->LevelBallScrollRect->content.Get();
    for (int row = 0; row < rows; ++row) {
      content->SetAnchoredPosition({0, SceneLobby::kRowHeight * static_cast<float>(row)});
      lobby->scrollView->Relayout();
      for (int level = 5 * row + 1; level <= 5 * row + 5; ++level) {
        const UILevelBall* shown = lobby->BallOf(level);
        EXPECT_EQ(shown != nullptr && shown->gameObject()->ActiveInHierarchy(), level <= limit) << level;
      }
    }
    const GameObject* last = lobby->scrollView->ViewFor(rows - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponentsInChildren<UILevelBall>().size(), static_cast<size_t>(limit - 5 * (rows - 1)));
  }
}

TEST_F(LobbyTest, BallsShowClearedCurrentAndLockedWithRewardBoxesOnTheTens) {
  SceneLobby* lobby = ShowLobby(12);
  ASSERT_NE(lobby, nullptr);
  struct Case {
    int level;
    bool cleared, current, disabled, rewardBox;
  };
  const Case cases[] = {
      {11, true, false, false, false}, {12, false, true, false, false}, {13, false, false, true, false},
      {15, false, false, true, false}, {20, false, false, true, true},  {30, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const UILevelBall* ball = lobby->BallOf(c.level);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->gameObject()->FindChild("TextLevel")->GetComponent<engine::Text>()->text, std::to_string(c.level));
    EXPECT_EQ(On(ball, "Cleared"), c.cleared);
    EXPECT_EQ(On(ball, "StarAll"), c.cleared);
    EXPECT_EQ(On(ball, "Current"), c.current);
    EXPECT_EQ(On(ball, "Disabled"), c.disabled);
    EXPECT_EQ(On(ball, "RewardBox"), c.rewardBox);
    EXPECT_FALSE(On(ball, "SeasonEvent"));
  }
  // With every level cleared there is no box left to win.
  PlayerDataManager::Instance()->AllLevelCleared = true;
  lobby->scrollView->Refresh();
  EXPECT_FALSE(On(lobby->BallOf(20), "RewardBox"));
}

// A cleared ball shows the stars its level earned; one kept without stars
// still shows one, as the cleared panel does.
TEST_F(LobbyTest, ClearedBallsShowTheStarsTheirLevelsEarned) {
  PlayerDataManager::Instance();
  engine::Engine::Step();
  PlayerDataManager* profile = PlayerDataManager::Instance();
  profile->CurrentLevelNo = 1;
  const std::pair<int, int> played[] = {{1, 1}, {2, 3}, {3, 2}, {4, 0}};
  for (const auto& [level, stars] : played) profile->UpdateLevelScore(level, 1000, stars);
  SceneLobby* lobby = ShowLobby(5);
  ASSERT_NE(lobby, nullptr);
  const int expected[] = {1, 3, 2, 1};
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    const UILevelBall* ball = lobby->BallOf(level);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(On(ball, "StarAll"));
    for (int i = 1; i <= 3; ++i) {
      const GameObject* star = ball->StarAll->FindChild("Star" + std::to_string(i));
      ASSERT_NE(star, nullptr);
      const std::string& sprite = star->GetComponent<engine::Image>()->sprite;
      // Earned stars come first, left to right.
      EXPECT_EQ(sprite, i <= expected[level - 1] ? "icon/star" : "icon/star/empty");
    }
  }
}

TEST_F(LobbyTest, DuringASeasonalSpinTheFivesAheadCarryItsMarker) {
  engine::Clock::SetFixed(kChristmas);
  SceneLobby* lobby = ShowLobby(12, 100);
  ASSERT_NE(lobby, nullptr);
  // Level 10 lies behind the player: its row, above the view, comes in when scrolled to the top.
  lobby->LevelBallScrollRect->content.Get()->SetAnchoredPosition({0, 0});
  lobby->scrollView->Relayout();
  const struct {
    int level;
    bool season;
  } cases[] = {{5, false}, {10, false}, {15, true}, {20, false}, {25, true}, {13, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const UILevelBall* ball = lobby->BallOf(c.level);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(On(ball, "SeasonEvent"), c.season);
    if (c.season) {
      EXPECT_EQ(ball->gameObject()->FindChild("SeasonEvent")->GetComponent<engine::Image>()->sprite,
                "lobby/season/Christmas");
    }
  }
  EXPECT_TRUE(On(lobby->BallOf(20), "RewardBox"));
}

TEST_F(LobbyTest, TheListIsScrolledToTheCurrentLevelsRow) {
  const struct {
    int current, row;
  } cases[] = {{1, 0}, {5, 0}, {6, 1}, {12, 2}, {16, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    TearDown();
    SetUp();
    SceneLobby* lobby = ShowLobby(c.current);
    ASSERT_NE(lobby, nullptr);
    EXPECT_FLOAT_EQ(lobby->LevelBallScrollRect->content.Get()->AnchoredPosition().y, SceneLobby::kRowHeight * c.row);
    ASSERT_NE(lobby->scrollView->ViewFor(c.row), nullptr);
    EXPECT_NE(lobby->BallOf(c.current), nullptr);
  }
}

TEST_F(LobbyTest, ATapOnAReachedBallOpensTheStartPopupAndALockedOneDoesNothing) {
  const struct {
    int level;
    bool opens;
  } cases[] = {{7, true}, {6, true}, {8, false}, {10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    ASSERT_NE(ShowLobby(7), nullptr);
    ASSERT_TRUE(lobbytest::TapBall(c.level));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(popuptest::Find(PopupType::PopupGameStart) != nullptr, c.opens);
    EXPECT_EQ(PopupManager::Instance()->IsOpenPopupNow(), c.opens);
    if (!c.opens) continue;
    ASSERT_TRUE(popuptest::Press(PopupType::PopupGameStart, "ButtonOK"));
    ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
    ASSERT_NE(MapData::Main(), nullptr);
    EXPECT_EQ(MapData::Main()->gid, c.level);
    EXPECT_EQ(PlayerDataManager::Instance()->lastPlayedLevel, c.level);
  }
}

// The offer opens as its own panel, closable by the back key and by a tap
// beside it, over a blocker (the day's free spin shows no close button).
TEST_F(LobbyTest, TheFirstLobbyOfADayOpensTheDailySpinAndLaterShowsTheStarterPack) {
  struct Case {
    const char* what;
    bool spunToday;
    int current;
    bool purchasable;
    PopupType first, second;
    PopupType afterSpin;  // what the daily spin's close opens
  };
  const PopupType none = PopupType::PopupNone;
  const Case cases[] = {
      {"new day, starter pack", false, 50, true, PopupType::PopupEventDailySpinReward, PopupType::PopupStarterPack,
       PopupType::PopupStarterPack},
      {"new day, below level 50", false, 49, true, PopupType::PopupEventDailySpinReward, none, none},
      {"spun today, starter pack", true, 50, true, PopupType::PopupStarterPack, PopupType::PopupStarterPack, none},
      {"spun today, not for sale", true, 60, false, none, none, none},
  };
  // The one popup on show, closed by its button as a player would, and
  // the one its close opens.
  const auto offered = [](PopupType follows) {
    const std::vector<Popup*> open = PopupManager::Instance()->OpenedPopups();
    if (open.empty()) return PopupType::PopupNone;
    EXPECT_EQ(open.size(), 1u);
    Popup* popup = open.back();
    EXPECT_TRUE(popup->enableBackBlockingClose);
    EXPECT_FALSE(popup->EnableOverlapPopup);
    const PopupType kind = popup->m_PopupType;
    const bool freeSpin = kind == PopupType::PopupEventDailySpinReward && PopupDailySpinReward::IsFreeSpinDay();
    EXPECT_EQ(popuptest::Press(kind, "ButtonClose"), !freeSpin);
    if (freeSpin) lobbytest::TapBeside();
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    if (follows != PopupType::PopupNone) {
      EXPECT_EQ(PopupManager::Instance()->CurrentPopupType, follows);
      EXPECT_TRUE(popuptest::Press(follows, "ButtonClose"));
      engine::Engine::StepFrames(popuptest::kSettleFrames);
    }
    EXPECT_FALSE(PopupManager::Instance()->IsOpenPopupNow());
    return kind;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (!c.spunToday) SpunDailyAgo(1);
    SceneLobby::hooks.starterPackPurchasable = [&c] { return c.purchasable; };
    ASSERT_NE(ShowLobby(c.current, 100), nullptr);
    EXPECT_EQ(offered(c.afterSpin), c.first);
    EXPECT_FALSE(SceneLobby::firstLobby);
    ASSERT_TRUE(lobbytest::ThroughAGame());
    engine::Engine::StepFrames(2);
    EXPECT_EQ(offered(PopupType::PopupNone), c.second);
    // Back from the game's resting rate.
    EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);
  }
}

TEST_F(LobbyTest, TheSocialPageButtonShowsOnceADayAndItsPressGrantsACoin) {
  const struct {
    const char* what;
    double lastVisitDaysAgo;  // below 0: never
    bool shown;
  } cases[] = {{"never", -1, true}, {"yesterday", 1, true}, {"this morning", 0.1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.lastVisitDaysAgo >= 0)
      engine::Prefs::SetString(SceneLobby::KEY_LAST_FACEBOOK_ON_CLICK,
                               DateTimeText::Format(engine::Clock::Now().AddDays(-c.lastVisitDaysAgo)));
    SceneLobby* lobby = ShowLobby(1);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->BtnFacebook->ActiveSelf(), c.shown);
    if (!c.shown) continue;
    const int32_t coins = PlayerDataManager::Instance()->Coin();
    popuptest::Tap(lobby->BtnFacebook);
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), coins + 1);
    EXPECT_FALSE(lobby->BtnFacebook->ActiveSelf());
    auto* shown = dynamic_cast<PopupRewardItems*>(popuptest::Find(PopupType::PopupRewardItems));
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->TextRewardValue[0]->text.find('1'), std::string::npos);
    EXPECT_FALSE(engine::Prefs::GetString(SceneLobby::KEY_LAST_FACEBOOK_ON_CLICK).empty());
  }
}

// The gear at the top opens the settings for the lobby (the home button,
// no quit-level button, no banner); once closed the list takes taps again.
// The daily spin's button stands beside it.
TEST_F(LobbyTest, TheGearOpensTheLobbysSettingsAndTheDailySpinButtonShows) {
  UIManager::Instance();
  SceneLobby* lobby = ShowLobby(7);
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->gameObject()->FindChild("BtnDailySpin")->ActiveSelf());
  GameObject* gear = lobby->gameObject()->FindChild("ButtonOption");
  ASSERT_NE(gear, nullptr);
  ASSERT_TRUE(gear->ActiveInHierarchy());
  adtest::ClearShown();
  popuptest::Tap(gear);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  auto* setting = dynamic_cast<PopupSetting*>(popuptest::Find(PopupType::PopupSetting));
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->type, OptionMenuType::Lobby);
  EXPECT_TRUE(setting->enableBackBlockingClose);
  EXPECT_TRUE(setting->buttonHome->ActiveSelf());
  EXPECT_FALSE(setting->buttonQuit->ActiveSelf());
  EXPECT_TRUE(adtest::Shown().empty());
  ASSERT_TRUE(popuptest::Press(PopupType::PopupSetting, "ButtonClose"));
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_FALSE(PopupManager::Instance()->IsOpenPopupNow());
  ASSERT_TRUE(lobbytest::TapBall(7));
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_NE(popuptest::Find(PopupType::PopupGameStart), nullptr);
}

TEST_F(LobbyTest, ADragThatStartsOnABallScrollsTheListAndOpensNothing) {
  SceneLobby* lobby = ShowLobby(7, 100);
  ASSERT_NE(lobby, nullptr);
  const float start = lobby->LevelBallScrollRect->content.Get()->AnchoredPosition().y;
  const engine::Rect r = engine::RectTransform::Of(lobby->BallOf(7)->gameObject())->ScreenRect();
  const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  popuptest::EnsureEventSystem();
  engine::Input::QueueMouseButton(0, true, at);
  engine::Engine::Step();
  for (int i = 1; i <= 10; ++i) {
    engine::Input::QueueMouseMove({at.x, at.y + 30.0f * static_cast<float>(i)});
    engine::Engine::Step();
  }
  engine::Input::QueueMouseButton(0, false, {at.x, at.y + 300});
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_GT(std::abs(lobby->LevelBallScrollRect->content.Get()->AnchoredPosition().y - start), 100.0f);
  EXPECT_FALSE(PopupManager::Instance()->IsOpenPopupNow());
}

TEST_F(LobbyTest, TheFirstRunNotesItsVersionAndLaterRunsKeepIt) {
  for (const char* stored : {"", "0.9.0"}) {
    SCOPED_TRACE(stored);
    TearDown();
    SetUp();
    if (*stored != '\0') engine::Prefs::SetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION, stored);
    ASSERT_NE(ShowLobby(1), nullptr);
    EXPECT_EQ(engine::Prefs::GetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION),
              *stored != '\0' ? std::string(stored) : GlobalSetting::ConfigData.AppVersion);
    EXPECT_TRUE(LobbyManager::Instance()->isInit);
    EXPECT_FALSE(LobbyManager::Instance()->isFirstLoad);
  }
}

namespace {

class LobbyNoticeTest : public LobbyTest {
 protected:
  nettest::LoopbackServer server;
  storetest::TempFolder config;

  void SetUp() override {
    LobbyTest::SetUp();
    const std::string path = (config.Path() / "settings.json").string();
    std::ofstream(path) << "{\"GameServerURL\": \"" << server.BaseUrl() << "\"}";
    GameSettingsFile::SetPath(path);
    UseServer();
    server.Script("/read_user_notice", {200, "{}"});
  }
  void UseServer() {
    GameSettingsFile::SetPath((config.Path() / "settings.json").string());
    NetworkManager::hooks.currentNetStatus = [] { return 4; };
  }

  // A kill and a new start on what the data folder holds, up to the lobby
  // on show with the player on level 1.
  SceneLobby* StartAgain() {
    platform::HttpClient::AbortAll();
    engine::Engine::Reset();
    engine::DataFolder::SetPath(data.Path().string());
    engine::Clock::SetFixed(kJune);
    lobbytest::InstallOfflineGame();
    SpunDailyAgo(0.1);
    lobbytest::LoadBootScene();
    UseServer();
    return ShowLobby(1);
  }

  size_t Reads() const { return server.RequestsTo("/read_user_notice").size(); }
  static Popup* RewardPopup() { return popuptest::Find(PopupType::PopupRewardItems); }
  static constexpr const char* kOneNotice =
      R"({"m_USER_NOTICE":{"result":"success","user_notice":[{"nid":7,"message":"sorry","item_idx":1,"item_count":100}]}})";
};

// What becomes of a notice's read before the server answers it.
class LobbyNoticeReadTest : public LobbyNoticeTest, public ::testing::WithParamInterface<nettest::Reply> {};

}  // namespace

TEST_F(LobbyNoticeTest, EachNoticeIsGrantedAndReportedReadWhenItsPopupOpensOneAfterAnother) {
  server.Script("/get_user_notice",
                {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[
                   {"nid":11,"message":"a","item_idx":1,"item_count":5},
                   {"nid":12,"message":"b","item_idx":1,"item_count":7},
                   {"nid":13,"message":"c","item_idx":1,"item_count":9}]}})"});
  const int32_t coins = PlayerDataManager::Instance()->Coin();
  ASSERT_NE(ShowLobby(1), nullptr);
  const auto reward = [] { return popuptest::Find(PopupType::PopupRewardItems); };
  const int32_t grants[] = {5, 12, 21};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(nettest::StepFramesUntil([&] { return reward() != nullptr; }), 0);
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), coins + grants[i]);
    auto* shown = dynamic_cast<PopupRewardItems*>(reward());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->TextUserCSRewardMessage, nullptr);
    EXPECT_EQ(shown->TextUserCSRewardMessage->text, std::string(1, static_cast<char>('a' + i)));
    const int32_t count = grants[i] - (i > 0 ? grants[i - 1] : 0);
    EXPECT_NE(shown->TextRewardValue[0]->text.find(std::to_string(count)), std::string::npos);
    ASSERT_GE(nettest::StepFramesUntil([&] { return server.RequestsTo("/read_user_notice").size() == size_t(i + 1); }), 0);
    EXPECT_EQ(server.RequestsTo("/read_user_notice").back().Field("nid"), std::to_string(11 + i));
    // The next one waits for this one to be closed.
    nettest::StepNetFrames(10);
    EXPECT_EQ(PopupManager::Instance()->OpenedPopups().size(), 1u);
    ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonClose"));
    nettest::StepNetFrames(2);
  }
  nettest::StepNetFrames(20);
  EXPECT_EQ(reward(), nullptr);
  EXPECT_EQ(server.RequestsTo("/get_user_notice").size(), 1u);
}

TEST_F(LobbyNoticeTest, ALongNoticeReachesItsPopupCut) {
  std::string message;
  while (message.size() < (size_t{64} << 10)) message += "Thanks for playing! ";
  server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[
                   {"nid":21,"message":")" + message + R"(","item_idx":1,"item_count":5}]}})"});
  ASSERT_NE(ShowLobby(1), nullptr);
  const auto reward = [] { return dynamic_cast<PopupRewardItems*>(popuptest::Find(PopupType::PopupRewardItems)); };
  ASSERT_GE(nettest::StepFramesUntil([&] { return reward() != nullptr; }), 0);
  ASSERT_NE(reward()->TextUserCSRewardMessage, nullptr);
  const std::string& shown = reward()->TextUserCSRewardMessage->text;
  EXPECT_EQ(shown.size(), PackageDataUserCSRewardData::kMaxMessageBytes);
  EXPECT_EQ(shown, message.substr(0, shown.size()));
}

TEST_F(LobbyNoticeTest, ANoticeOutsideWhatCanBeGrantedIsRefusedLoggedAndStillReportedRead) {
  // nid 1 to 8 are refused; 9 and 10, at the edges of the count, are granted.
  server.Script("/get_user_notice",
                {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[
                   {"nid":1,"message":"","item_idx":7,"item_count":-3},
                   {"nid":2,"message":"","item_idx":1,"item_count":-500},
                   {"nid":3,"message":"","item_idx":1,"item_count":0},
                   {"nid":4,"message":"","item_idx":19,"item_count":10000},
                   {"nid":5,"message":"","item_idx":16,"item_count":1},
                   {"nid":6,"message":"","item_idx":3,"item_count":1},
                   {"nid":7,"message":"","item_idx":22,"item_count":2},
                   {"nid":8,"message":"","item_idx":-1,"item_count":2},
                   {"nid":9,"message":"","item_idx":1,"item_count":9999},
                   {"nid":10,"message":"","item_idx":7,"item_count":1}]}})"});
  nettest::LogCatcher log;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  const int32_t coins = profile->Coin();
  // A fresh install's stocks: one of each.
  auto stocks = profile->BoosterCount;
  stocks.fill(1);
  ASSERT_NE(ShowLobby(1), nullptr);
  const auto reads = [&] { return server.RequestsTo("/read_user_notice").size(); };
  // The refused ones are read at once, each without a popup.
  ASSERT_GE(nettest::StepFramesUntil([&] { return reads() == 9u; }), 0);
  EXPECT_EQ(profile->BoosterCount, stocks);
  EXPECT_EQ(profile->Coin(), coins + 9999);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonClose"));
  ASSERT_GE(nettest::StepFramesUntil([&] { return reads() == 10u; }), 0);
  auto expected = stocks;
  expected[static_cast<size_t>(BoosterType::Hammer)] += 1;
  EXPECT_EQ(profile->BoosterCount, expected);
  EXPECT_EQ(profile->Coin(), coins + 9999);
  // Sent one after another, they may reach the server in any order.
  std::set<std::string> nids;
  for (const auto& read : server.RequestsTo("/read_user_notice")) nids.insert(read.Field("nid").value_or(""));
  EXPECT_EQ(nids, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  for (int nid = 1; nid <= 8; ++nid) EXPECT_TRUE(log.Contains("refused notice " + std::to_string(nid) + " ")) << nid;
  EXPECT_FALSE(log.Contains("refused notice 9 "));
}

// The server lists a notice again at each start while its read is lost:
// it is paid once, and its read goes again at each start until the server
// answers; then it is not sent again.
TEST_P(LobbyNoticeReadTest, ANoticeWhoseReadIsLostIsPaidOnceAndReadAgainUntilAnswered) {
  server.Script("/get_user_notice", {200, kOneNotice});
  server.Script("/read_user_notice", GetParam());
  const int32_t coins = PlayerDataManager::Instance()->Coin();
  ASSERT_NE(ShowLobby(1), nullptr);
  ASSERT_GE(nettest::StepFramesUntil([] { return RewardPopup() != nullptr; }), 0);
  EXPECT_EQ(PlayerDataManager::Instance()->Coin(), coins + 100);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonClose"));
  ASSERT_GE(nettest::StepFramesUntil([&] { return Reads() == 1; }), 0);
  nettest::StepNetFrames(10);

  for (size_t start = 2; start <= 4; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // At the last of them the server takes the read.
    if (start == 4) server.Script("/read_user_notice", {200, "{}"});
    const size_t lists = server.RequestsTo("/get_user_notice").size();
    ASSERT_NE(StartAgain(), nullptr);
    ASSERT_GE(nettest::StepFramesUntil([&] {
                return server.RequestsTo("/get_user_notice").size() > lists && Reads() >= start;
              }),
              0);
    nettest::StepNetFrames(30);
    EXPECT_EQ(RewardPopup(), nullptr);
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), coins + 100);
    EXPECT_EQ(Reads(), start) << "one read a start";
    EXPECT_EQ(server.RequestsTo("/read_user_notice").back().Field("nid"), "7");
  }
  // Told read, the server lists the notice no more; nothing is sent for it.
  server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[]}})"});
  ASSERT_NE(StartAgain(), nullptr);
  ASSERT_GE(nettest::StepFramesUntil([&] { return server.RequestsTo("/get_user_notice").size() == 5; }), 0);
  nettest::StepNetFrames(30);
  EXPECT_EQ(Reads(), 4u);
  EXPECT_EQ(PlayerDataManager::Instance()->Coin(), coins + 100);
}

INSTANTIATE_TEST_SUITE_P(Reads, LobbyNoticeReadTest,
                         ::testing::Values(nettest::Reply{503, "<html>busy</html>", "text/html"},
                                           // Held past the next start, which cuts it.
                                           nettest::Reply{200, "{}", "application/json", 30}),
                         [](const ::testing::TestParamInfo<nettest::Reply>& read) { return read.param.status == 503 ? "Refused" : "Unanswered"; });

// Each notice handled costs a store write and a request: a long list is
// handled twenty a show, and the rest at the next.
TEST_F(LobbyNoticeTest, ALongListOfNoticesIsHandledTwentyAShow) {
  std::string list;
  for (int nid = 1; nid <= 25; ++nid)
    list += (list.empty() ? "" : ",") + std::string(R"({"nid":)") + std::to_string(nid) +
            R"(,"message":"","item_idx":1,"item_count":0})";
  server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[)" + list + "]}}"});
  server.Script("/read_user_notice", {503, "<html>busy</html>", "text/html"});
  nettest::LogCatcher log;
  const auto nids = [&] {
    std::set<std::string> seen;
    for (const auto& read : server.RequestsTo("/read_user_notice")) seen.insert(read.Field("nid").value_or(""));
    return seen.size();
  };
  ASSERT_NE(ShowLobby(1), nullptr);
  ASSERT_GE(nettest::StepFramesUntil([&] { return Reads() >= 20; }), 0);
  nettest::StepNetFrames(20);
  EXPECT_EQ(Reads(), 20u);
  EXPECT_TRUE(log.Contains("the rest wait for the next show"));
  // The twenty due go again, and the five left are handled.
  ASSERT_NE(StartAgain(), nullptr);
  ASSERT_GE(nettest::StepFramesUntil([&] { return Reads() >= 45; }), 0);
  nettest::StepNetFrames(20);
  EXPECT_EQ(Reads(), 45u);
  EXPECT_EQ(nids(), 25u);
}

// A kill at any write while a notice is paid, then a new start where the
// server lists it again: it is paid once in all.
TEST_F(LobbyNoticeTest, AKillAtAnyWriteOfANoticesGrantPaysItOnceInAll) {
  server.Script("/get_user_notice", {200, kOneNotice});
  server.Script("/read_user_notice", {503, "<html>busy</html>", "text/html"});
  PlayerDataManager::Instance();
  engine::Engine::Step();  // the profile's start
  const int32_t coins = PlayerDataManager::Instance()->Coin();
  killtest::StoreWrites writes(data.Path());
  ASSERT_NE(ShowLobby(1), nullptr);
  ASSERT_GE(nettest::StepFramesUntil([&] { return RewardPopup() != nullptr && Reads() == 1; }), 0);
  nettest::StepNetFrames(10);
  writes.Stop();
  ASSERT_EQ(PlayerDataManager::Instance()->Coin(), coins + 100);
  ASSERT_GT(writes.Count(), 0u);
  for (size_t k = 0; k <= writes.Count(); ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k));
    writes.LeaveAsAfter(k);
    const size_t reads = Reads();
    ASSERT_NE(StartAgain(), nullptr);
    ASSERT_GE(nettest::StepFramesUntil([&] { return Reads() > reads; }), 0);
    nettest::StepNetFrames(10);
    if (RewardPopup() != nullptr) {
      ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonClose"));
    }
    nettest::StepNetFrames(10);
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), coins + 100);
  }
}

// The player's whole road, by taps alone: from the start-up the bot closes
// the day's daily spin panel, taps the current ball and the start popup's
// OK, closes the tutorial page by its button and makes every move as a
// drag; once the level is won, the cleared panel's OK brings the next
// level's start popup, whose close goes back to the lobby, where the next
// ball is the current one.
TEST_F(LobbyTest, ByTapsAloneAPlayerGoesFromTheLobbyThroughALevelAndBackWithTheNextLevelReached) {
  SpunDailyAgo(1);
  FirstLoadScene::Register();
  engine::SceneManager::Load(FirstLoadScene::kName);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Lobby));
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupEventDailySpinReward) != nullptr; },
                                      10),
            0);
  GameObject* holder = engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent());
  LevelBot* bot = holder->AddComponent<LevelBot>();
  bot->byPointer = true;
  bot->choice = LevelBot::Choice::Goals;
  bot->reactionSeconds = 0.5;
  ServerDataTable::Instance()->TutorialOpenLevel[0] = 1;  // its page must be closed by a tap too
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game, 600));
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 1);
  bool sawTutorial = false;
  ASSERT_GE(engine::Engine::StepUntil(
                [&sawTutorial] {
                  sawTutorial = sawTutorial || popuptest::Find(PopupType::PopupLiteTutorial) != nullptr;
                  return LevelBot::Decided(true);
                },
                30000),
            0);
  ASSERT_TRUE(GameMain::main->IsGameSuccess(false));
  EXPECT_TRUE(sawTutorial);
  EXPECT_GT(bot->movesMade, 0);
  // From here the test is the player: the bot would play the next level.
  engine::GameObject::Destroy(holder);
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameClearNew) != nullptr; }, 3000),
            0);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonOK"));
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameStart) != nullptr; }, 600), 0);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameStart, "ButtonClose"));
  ASSERT_TRUE(lobbytest::Shown(SceneType::Lobby, 600));
  EXPECT_EQ(PlayerDataManager::Instance()->CurrentLevelNo, 2);
  engine::Engine::StepFrames(2);
  SceneLobby* lobby = lobbytest::Lobby();
  ASSERT_NE(lobby, nullptr);
  const auto lit = [lobby](int level, const char* part) {
    const UILevelBall* ball = lobby->BallOf(level);
    return ball != nullptr && On(ball, part);
  };
  EXPECT_TRUE(lit(1, "Cleared"));
  EXPECT_TRUE(lit(2, "Current"));
  EXPECT_TRUE(lit(3, "Disabled"));
}

// A tap during the end bonus skips it while its specials still go off
// behind the cleared panel: the HUD's last score, the panel's count and the
// score the profile keeps are the one number the skip settled.
TEST_F(LobbyTest, ASkippedEndBonusEndsTheLevelWithOneScore) {
  constexpr int kLevel = 3;
  SceneLobby* lobby = ShowLobby(kLevel);
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(lobbytest::Play(kLevel));
  GameObject* holder = engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent());
  LevelBot* bot = holder->AddComponent<LevelBot>();
  bot->byPointer = true;
  bot->choice = LevelBot::Choice::Goals;
  bot->reactionSeconds = 0.5;
  const auto skip = [] {
    CPanelGameUI* hud = CPanelGameUI::Instance();
    GameObject* button = hud != nullptr ? hud->ObjTouchToSkipEndBonusTime.Get() : nullptr;
    return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
  };
  ASSERT_GE(engine::Engine::StepUntil([&] { return skip() != nullptr; }, 30000), 0);
  engine::GameObject::Destroy(holder);
  GameMain* game = GameMain::main;
  ASSERT_NE(game, nullptr);
  // Into the bonus until a gift has been made, so something is going off.
  ASSERT_GE(engine::Engine::StepUntil([game] { return game->MoveCount() < game->remainMoveCount; }, 600), 0);
  popuptest::Tap(skip());
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameClearNew) != nullptr; }, 600),
            0);
  engine::Engine::StepFrames(1000);  // the bonus's last step, the panel's count
  const auto* panel = dynamic_cast<PopupGameClearNew*>(popuptest::Find(PopupType::PopupGameClearNew));
  ASSERT_NE(panel, nullptr);
  const InGameUIOrientationPortrait* layout = CPanelGameUI::Instance()->varPortrait.Get();
  ASSERT_NE(layout, nullptr);
  const int32_t kept = PlayerDataManager::Instance()->dicPlayedLevelScore.at(kLevel);
  EXPECT_EQ(game->Score(), kept);
  EXPECT_EQ(layout->TextScore.Get()->text, Utils::GetCurrencyNumberString(kept));
  EXPECT_EQ(panel->TextScore->text, Utils::GetCurrencyNumberString(kept));
}

// In play the coin display and its tags come up with the continue popup
// over the HUD: they cover none of the HUD's parts and none of the popup's
// panel, title, close button or bundle offer, as laid out in the app.
TEST_F(LobbyTest, TheCoinDisplayInPlayCoversNeitherTheHudNorTheContinuePopup) {
  FirstLoadScene::Register();
  engine::SceneManager::Load(FirstLoadScene::kName);
  ASSERT_TRUE(lobbytest::Play(1));
  GameMain* game = GameMain::main;
  ASSERT_NE(game, nullptr);
  ASSERT_GE(engine::Engine::StepUntil([game] { return game->isPlaying; }, 1200), 0);
  game->ResultGameLose(GameFailResultReason::NoMoreMoveCount);
  const PopupType kind = game->GetGameOverPoupupType();
  ASSERT_GE(engine::Engine::StepUntil([kind] { return popuptest::Find(kind) != nullptr; }, 600), 0);
  engine::Engine::StepFrames(200);  // the slide and the offer's rise
  UIManager* ui = UIManager::Live();
  ASSERT_NE(ui, nullptr);
  ui->ObjFreeShopCoinAlarm->SetActive(true);
  ui->ObjDoubleShopCoinAlarm->SetActive(true);
  engine::Canvas::ForceUpdateCanvases();
  GameObject* hud = CPanelGameUI::Instance()->gameObject();
  GameObject* over = popuptest::Find(kind)->gameObject();
  GameObject* coins = ui->ButtonAddCoin->gameObject();
  ASSERT_TRUE(coins->ActiveInHierarchy());
  std::vector<GameObject*> covered{popuptest::FindDeep(over, "MainView"), popuptest::FindDeep(over, "TitleRibbon"),
                                   popuptest::FindDeep(over, "ButtonClose"), popuptest::FindDeep(over->Parent(), "Bundle")};
  // The HUD: its top row, the goals, the booster bar and the buttons by it.
  for (const char* part : {"LevelInfo", "MoveInfo", "ScoreInfo", "CollectInfo", "BoosterBar", "ButtonExit",
                           "ButtonAdBooster"})
    covered.push_back(popuptest::FindDeep(hud, part));
  for (GameObject* mine : {coins, ui->ObjFreeShopCoinAlarm.Get(), ui->ObjDoubleShopCoinAlarm.Get()})
    for (GameObject* other : covered) {
      ASSERT_NE(other, nullptr);
      EXPECT_FALSE(popuptest::Overlap(mine, other)) << mine->Name() << " over " << other->Name();
    }
}

// A booster armed from the HUD's bar shows the guide with its text and only
// its own button pressable; a second tap on the button puts it away.
TEST_F(LobbyTest, ABoosterArmedFromTheBarShowsItsGuideUntilItIsPutAway) {
  FirstLoadScene::Register();
  engine::SceneManager::Load(FirstLoadScene::kName);
  ASSERT_TRUE(lobbytest::Play(1));
  // The first level's tutorial page comes after the goal banner.
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupLiteTutorial) != nullptr; }, 1200),
            0);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupLiteTutorial, "ButtonOK"));
  ASSERT_GE(engine::Engine::StepUntil(
                [] { return GameMain::main != nullptr && ControlAssistant::CanSwipe() && GameMain::main->CanIWait(); },
                1200),
            0);
  InGameUIOrientationPortrait* layout = CPanelGameUI::Instance()->varPortrait.Get();
  ASSERT_NE(layout, nullptr);
  InGameUIBoosterUsingGuide* guide = layout->boosterUsingGuide.Get();
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->gameObject()->ActiveSelf());
  engine::GameObject* hammer = layout->boosterUI.at(0).Get();
  ASSERT_NE(hammer, nullptr);
  popuptest::Tap(hammer);
  engine::Engine::StepFrames(10);
  EXPECT_TRUE(guide->gameObject()->ActiveSelf());
  ASSERT_NE(guide->textGuide.Get(), nullptr);
  EXPECT_EQ(guide->textGuide.Get()->text, LocalizingStringManager::Instance()->GetLangValue("BOOSTER_GUIDE_HAMMER"));
  const auto pressable = [layout](size_t i) {
    return layout->boosterUI.at(i).Get()->GetComponent<engine::Button>()->Interactable();
  };
  EXPECT_TRUE(pressable(0));
  EXPECT_FALSE(pressable(1));
  popuptest::Tap(hammer);
  engine::Engine::StepFrames(10);
  EXPECT_FALSE(guide->gameObject()->ActiveSelf());
  EXPECT_TRUE(pressable(1));
}
