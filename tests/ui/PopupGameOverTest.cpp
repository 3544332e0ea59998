// The continue popup after a lost level and the quit question, on the game's
// level scene with the HUD's views: every answer through a tap on its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SilentAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "foundation/SoundSFX.h"
#include "net/CurrentLevelCache.h"
#include "level/PacketGameMapData.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/CPanelGameUI.h"
#include "ui/CollectBlockByGameOver.h"
#include "ui/InGameHudView.h"
#include "ui/PopupGameOver.h"
#include "ui/PopupGameQuit.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "support/AppEventLog.h"

using engine::GameObject;
using popuptest::FindDeep;
using popuptest::Tap;

namespace {

// Plays a level on the built scene up to its loss or its quit question, answers the popup by
// tapping a button, and checks coins, moves, events, recorded level ends and the next scene. SetUp
// builds the scene, Level puts a board and goals on it, PlayToLoss empties the moves and waits for
// the popup, and Press answers; a level has to stand before it can be lost. Tests that loop over
// cases reset the engine, clear the session flag and call SetUp again, so that each case gets a
// new scene. Waiting is counted in frames, 50 to the second.
constexpr int kFramesPerSecond = 50;
// The panel's slide (2 s) and a little more.
constexpr int kSlideFrames = 2 * kFramesPerSecond + 10;
// The bought moves' flight: 0.5 s of pop, then 1.5 s to the move counter.
constexpr int kFlightFrames = 2 * kFramesPerSecond;

// Three rows at the bottom left: no run of three, and one swap that makes one.
std::string BoardText() {
  // No row or column holds three alike as they stand. Swapping the N2 in the middle of the last
  // row listed here with the N1 below it gives that row N1 N1 N1.
  const std::vector<std::string> bottomFirst = {"N5 N6 N2", "N3 N1 N4", "N1 N2 N1"};
  std::string out;
  for (const std::string& row : bottomFirst) {
    out += (out.empty() ? "" : ",") + row;
    for (int i = 0; i < 6; ++i) out += ",0";
  }
  // The three rows above are padded to nine cells each, so 27 cells are written; six more rows of
  // zeros bring the board to 27 + 54 = 81.
  for (int i = 0; i < 6 * 9; ++i) out += ",0";
  // Only the piece names are still parted by spaces. One pass at the end turns "N5 N6 N2" into
  // "N5,N6,N2", so that commas alone part the cells.
  std::replace(out.begin(), out.end(), ' ', ',');
  return out;
}

// The raw pointers own nothing. They are filled by SetUp and belong to the scene and managers of
// that moment, so after an engine reset they must not be used until SetUp has run again.
class PopupGameOverTest : public EngineTest {
 protected:
  // The saved data goes into this folder. It lives as long as the fixture object, so the cases of
  // a looping test share it even though each of them calls SetUp; values a case depends on are
  // therefore set anew in its body.
  storetest::TempFolder dir;
  PlayerDataManager* profile = nullptr;
  GameMain* game = nullptr;
  CPanelGameUI* hud = nullptr;
  PopupManager* popups = nullptr;

  // Runs once from the test framework and again by hand for each case of a looping test, so it
  // must set everything a case relies on. The screen size, the clock and the data folder are set
  // before the profile and the scene are made.
  void SetUp() override {
    EngineTest::SetUp();
    // Missing sound clips and the like are no news here.
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    engine::Clock::SetFixed(engine::DateTime(2026, 3, 10, 12, 0, 0));
    popuptest::EnsureEventSystem();
    engine::DataFolder::SetPath(dir.Path().string());
    engine::Prefs::SetString("CountryCode", "KR");  // no country lookup
    profile = PlayerDataManager::Instance();
    popups = PopupManager::Instance();
    tests::WatchLevelEnds();
    const LevelScene::Pieces scene = LevelScene::Build();
    game = scene.game;
    hud = scene.hud;
    InGameHudView::Build(*hud);
    engine::Engine::Step();  // the profile loads its keys
    // This has to follow the step above, since loading the profile would overwrite it. With the
    // clock at noon, 0.1 day back is 2.4 hours, which gives 09:36 on the same date, so the tests
    // start out in a later session of the day.
    profile->lastLoginDateTime = engine::Clock::Now().AddDays(-0.1);  // this morning
    CurrentLevelCache::GameKey = -1;  // no level log goes out
    SceneControlManager::CurrentSceneType = SceneType::Game;
    SceneControlManager::OldSceneType = SceneType::Lobby;
  }

  // A level of these goals on the small board; the HUD shows its goals.
  void Level(const std::vector<MapDataCollectBlock>& goals, int32_t gid = 40) {
    // A fresh model drops the goals of an earlier level, so slots beyond the given goals keep
    // their defaults. The goals are copied by index without a bound check, so the list must fit
    // into collectBlocks.
    MapData::main = std::make_unique<MapData>();
    MapData::main->gid = gid;
    for (size_t i = 0; i < goals.size(); ++i) MapData::main->collectBlocks[i] = goals[i];
    PacketGameMapData row;
    row.gid = 1;
    row.mid = 1;
    row.board_data = BoardText();
    MapData::main->listBoardData.clear();
    MapData::main->listBoardData.push_back(std::make_unique<MapBoardData>(row));
    // The board is started from the model's board data, so the row has to be in the list by now.
    BoardManager::main->StartBoard();
    hud->Reset(0, 0, MapData::main->scorePoint, MapData::main->collectBlocks, gid);
    // The level is marked as playing by hand here, because the session routine is started only
    // later, in PlayToLoss.
    game->isPlaying = true;
  }

  // The level runs out of moves in its own session loop; the continue popup opens.
  PopupGameOver* PlayToLoss() {
    // With no moves left, the session loop finds the level lost. Setting zero here also discards
    // moves left from an earlier continue, so a test can lose the same level several times.
    game->SetMoveCount(0);
    // The session routine is started once per scene. After a continue it is still running and
    // notices the next loss itself; a second start would have two loops judging the same level.
    if (!session) {
      game->StartRoutine(game->GamePlaySession());
      session = true;
    }
    // The wait is bounded at 300 frames. If no popup of the expected class is there afterwards,
    // the cast yields null, which is why callers assert the result before they use it.
    engine::Engine::StepUntil([this] { return popups->IsOpenPopupNow(); }, 300);
    auto* over = dynamic_cast<PopupGameOver*>(popups->CurrentPopupObject());
    // A tap goes to the button's place on the screen, so the panel has to come to rest first: 110
    // frames are 2.2 s against a slide of 2 s.
    engine::Engine::StepFrames(kSlideFrames);
    return over;
  }

  // Gives null for a missing popup, for a missing button and for one that is hidden, so a non-null
  // result means that the player can see the button.
  static GameObject* Button(Popup* popup, const char* name) {
    GameObject* button = popup != nullptr ? FindDeep(popup->gameObject(), name) : nullptr;
    return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
  }
  // The assertion leaves only this helper, not the test that called it. A missing button is
  // reported by name and the test runs on without the tap.
  void Press(Popup* popup, const char* name) {
    GameObject* button = Button(popup, name);
    ASSERT_NE(button, nullptr) << name;
    Tap(button);
  }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count_if(tests::AppEvents().begin(), tests::AppEvents().end(),
                                          [&event](const tests::AppEvent& e) { return e.name == event; }));
  }
  // The default of -1 tells a coin count that was never saved from a saved balance of 0, which the
  // coin continue expects after spending everything.
  static int32_t SavedCoins() {
    // What a restart would read: the store as it is on disk.
    engine::Prefs::ResetForTests();
    return engine::Prefs::GetInt(PlayerDataManager::KEY_COIN, -1);
  }
  // The threshold itself already counts as a high level, so together with no payment this is the
  // lowest level that gets the advert button.
  void HighLevelNonPayer() {
    profile->PayCount = 0;
    profile->CurrentLevelNo = profile->NonPayingUserLevelThreshold;
  }

  // Tells whether the current game object already has its session routine running. SetUp builds a
  // new game object but leaves this flag alone, so each test that calls SetUp again must clear it,
  // or PlayToLoss would wait for a loop that was never started.
  bool session = false;
};

// Checks the answer in two stages. Right after the tap the coins are gone, in memory and on disk,
// while the move count is still 0 and one flight is under way; only when the flight lands do the
// five moves count and the wait for an answer end.
TEST_F(PopupGameOverTest, CoinContinueTakesTheCoinsFirstThenFliesFiveMovesAndPlayGoesOn) {
  Level({});
  profile->SetCoin(ServerDataTable::PRICE_COIN_CONTINUE_GAME);  // exactly the price
  PopupGameOver* over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->m_PopupType, PopupType::PopupGameOver);
  EXPECT_EQ(over->TextCostValue.Get()->text, "9");
  ASSERT_TRUE(game->waitContinue);

  Press(over, "ButtonOK");
  // The spend is on disk while the moves are still in the air.
  EXPECT_EQ(profile->Coin(), 0);
  EXPECT_EQ(SavedCoins(), 0);
  EXPECT_EQ(game->MoveCount(), 0);
  EXPECT_EQ(game->throwingMoveEffectCount, 1);
  EXPECT_FALSE(popups->IsOpenPopupNow());
  // The flight takes 0.5 + 1.5 = 2 s, or 100 frames; two more let the landing take effect before
  // the moves are read.
  engine::Engine::StepFrames(kFlightFrames + 2);
  EXPECT_EQ(game->MoveCount(), 5);
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_FALSE(game->isGameResult);
  EXPECT_FALSE(game->waitContinue);
  // No loss was recorded, and the level plays on with its moves.
  engine::Engine::StepFrames(50);
  EXPECT_FALSE(game->isGameResult);
  EXPECT_TRUE(tests::LoggedLevelEnds().empty());
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::None);

  EXPECT_EQ(CurrentLevelCache::CoinMoveCount, 1);
  // The event box is read as well as the event log, because the continue leaves its count and the
  // order of used boosters there for later reports.
  const AppEventTempBox& box = AppEventManager::m_TempBox;
  EXPECT_EQ(box.gameContinueCount, 1);
  EXPECT_TRUE(box.isPurchaseInGameOver);
  EXPECT_EQ(box.listUsedBoosterOrder, std::vector<BoosterType>{BoosterType::Move5});
  EXPECT_EQ(Count("MOVE_PACK_PURCHASED_M"), 1);
  EXPECT_EQ(Count("COIN_CONSUMED_M"), 1);
  EXPECT_EQ(Count("ITEM_INGAME_USED_M"), 1);
  EXPECT_EQ(Count("LEVEL_FAILED_M"), 0);
}

// The balances in the pack event follow from the price: 9 + 4 = 13 coins before and 4 after. No N1
// is collected, so all 10 are still reported as left.
TEST_F(PopupGameOverTest, ACoinContinueLeavesThePackTheSpendAndTheItemUseInThatOrder) {
  Level({{"N1", 10}});
  profile->SetCoin(ServerDataTable::PRICE_COIN_CONTINUE_GAME + 4);
  PopupGameOver* over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  ASSERT_EQ(over->m_PopupType, PopupType::PopupGameOverCollectInfo);
  // Events from the start and the loss of the level are dropped here, so the list compared below
  // holds only what the answer sent.
  tests::ClearAppEvents();
  Press(over, "ButtonOK");
  engine::Engine::StepFrames(kFlightFrames + 2);
  std::vector<std::string> names;
  for (const tests::AppEvent& e : tests::AppEvents()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"MOVE_PACK_PURCHASED_M", "COIN_CONSUMED_M", "ITEM_INGAME_USED_M"}));
  // The names were compared without stopping the test, so the size is asserted before the events
  // are reached by index.
  ASSERT_EQ(names.size(), 3u);
  const tests::AppEvent& pack = tests::AppEvents()[0];
  EXPECT_EQ(tests::Param(pack, "SPECIFIC_TYPE"), "5 Moves for 9 Coins");
  EXPECT_EQ(tests::Param(pack, "PURCHASE_COUNT_INCLUDING_THIS"), "1");
  EXPECT_EQ(tests::Param(pack, "PLAYER_COIN_BALANCE_BEFORE_EVENT"), "13");
  EXPECT_EQ(tests::Param(pack, "PLAYER_COIN_BALANCE_AFTER_EVENT"), "4");
  EXPECT_EQ(tests::Param(pack, "LEVEL_OBJECTIVE_LEFT"), "10");
  // Goals left to collect open the kind that lists them, not the one-offer kind.
  EXPECT_EQ(tests::Param(pack, "MOVE_PACK_PURCHASED_POPUP_TYPE"), "More than one");
  EXPECT_EQ(tests::Param(pack, "THROUGH_WHERE"), "Game Over Screen - Normal");
  EXPECT_EQ(tests::Param(tests::AppEvents()[1], "SPECIFIC_TYPE"), "Move+ Pack : 5 Moves (6)");
  EXPECT_EQ(tests::Param(tests::AppEvents()[2], "ITEM_TYPE"), "Move+5");
}

// One coin under the price of 9 is the nearest miss, so the balance must stay at 8 both in memory
// and on disk. The shop opens on top while the continue popup waits below it, still unanswered.
TEST_F(PopupGameOverTest, TooFewCoinsOpensTheCoinRoutingOverThePopupAndTakesNothing) {
  struct Case {
    const char* name;
    bool doubleShop;
    PopupType shop;
  } cases[] = {
      {"the coin shop", false, PopupType::PopupShopCoin},
      {"the double-coin shop while it stands", true, PopupType::PopupCoinDoubleShop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new engine. The flag is cleared because the new game object has no
    // session loop yet, and SetUp then fetches the pointers again.
    engine::Engine::Reset();
    session = false;
    SetUp();
    Level({});
    profile->EnabledDoubleShopCoin = c.doubleShop;
    profile->SetCoin(ServerDataTable::PRICE_COIN_CONTINUE_GAME - 1);
    PopupGameOver* over = PlayToLoss();
    ASSERT_NE(over, nullptr);
    Press(over, "ButtonOK");
    EXPECT_EQ(popups->CurrentPopupType, c.shop);
    EXPECT_NE(popuptest::Find(PopupType::PopupGameOver), nullptr);  // still open below
    EXPECT_EQ(profile->Coin(), 8);
    EXPECT_EQ(SavedCoins(), 8);
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::Move);
    EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::Coin_Store_Automatic_Popup);
    // A whole flight's time passes before the moves are read, so moves wrongly sent off by the tap
    // would have landed and shown up.
    engine::Engine::StepFrames(kFlightFrames);
    EXPECT_EQ(game->MoveCount(), 0);
    EXPECT_TRUE(game->waitContinue);
    EXPECT_EQ(CurrentLevelCache::CoinMoveCount, 0);
    EXPECT_EQ(Count("COIN_CONSUMED_M"), 0);
  }
}

// The rows part the two conditions. The second fails by level alone, one below the threshold, and
// the third by payment alone, since 50 levels above the threshold would be enough.
TEST_F(PopupGameOverTest, AdvertButtonIsForHighLevelPlayersWhoNeverPaid) {
  struct Case {
    const char* name;
    int32_t payCount;
    int32_t levelFromThreshold;
    bool advert;
  } cases[] = {
      {"never paid, at the threshold", 0, 0, true},
      {"never paid, one level below", 0, -1, false},
      {"paid once", 1, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    session = false;
    SetUp();
    Level({});
    profile->PayCount = c.payCount;
    profile->CurrentLevelNo = profile->NonPayingUserLevelThreshold + c.levelFromThreshold;
    PopupGameOver* over = PlayToLoss();
    ASSERT_NE(over, nullptr);
    // Button gives null for a hidden button too, so the comparison turns visibility into a yes or
    // no that must match the row.
    EXPECT_EQ(Button(over, "ButtonAD") != nullptr, c.advert);
    ASSERT_NE(Button(over, "ButtonOK"), nullptr);
    // Alone, the coin button sits in the middle.
    EXPECT_EQ(over->ObjNormalButton->LocalPosition().x, c.advert ? -135.0f : 0.0f);
  }
}

// Follows the daily advert count through its life: untouched by an unfinished video, raised by one
// for each reward up to five, still used up in a later session of the same day, and back at 0 when
// the popup opens on the next day.
TEST_F(PopupGameOverTest, AdvertContinueGivesThreeMovesFiveTimesADay) {
  Level({});
  HighLevelNonPayer();
  // The first session of the day: the one before began yesterday.
  profile->lastLoginDateTime = engine::Clock::Now().AddDays(-1);
  adtest::Ready();
  // The result of the next video is chosen in advance. It has to be set before the tap on the
  // advert button, here and in the loop below.
  adtest::NextVideo(false);
  PopupGameOver* over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  // An advert not watched to its reward changes nothing.
  Press(over, "ButtonAD");
  EXPECT_EQ(popups->CurrentPopupObject(), over);
  EXPECT_EQ(engine::Prefs::GetInt(PopupGameOver::kKeyMoveRewardCount), 0);

  for (int used = 0; used < PopupGameOver::kMoveRewardPerDay; ++used) {
    SCOPED_TRACE(used);
    // The first round answers the popup that the unfinished video left open; only later rounds
    // need a new loss.
    if (used > 0) over = PlayToLoss();
    ASSERT_NE(over, nullptr);
    adtest::NextVideo(true);
    Press(over, "ButtonAD");
    // The use is counted as soon as the reward is given, before the moves have landed.
    EXPECT_EQ(engine::Prefs::GetInt(PopupGameOver::kKeyMoveRewardCount), used + 1);
    EXPECT_FALSE(popups->IsOpenPopupNow());
    engine::Engine::StepFrames(kFlightFrames + 2);
    // The count is 3 in every round and does not add up, because PlayToLoss sets the moves back to
    // 0 before each loss.
    EXPECT_EQ(game->MoveCount(), 3);
    EXPECT_FALSE(game->isGameResult);
  }
  EXPECT_EQ(CurrentLevelCache::ADMoveCount, 5);
  EXPECT_EQ(AppEventManager::m_TempBox.gameContinueCount, 5);
  EXPECT_EQ(Count("REWARD_AD_WATCHING_COMPLETED_SIMPLE"), 5);
  // Moves from an advert are counted as continues but are not listed as a used booster, unlike the
  // coin continue, which enters Move5.
  EXPECT_TRUE(AppEventManager::m_TempBox.listUsedBoosterOrder.empty());

  // The sixth loss of the day offers coins only, also in the next session of that day.
  const auto continueForCoins = [this](PopupGameOver* popup) {
    // The coins are set to the exact price for each continue, since the one before it has spent
    // them all.
    profile->SetCoin(ServerDataTable::PRICE_COIN_CONTINUE_GAME);
    Press(popup, "ButtonOK");
    engine::Engine::StepFrames(kFlightFrames + 2);
  };
  over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(Button(over, "ButtonAD"), nullptr);
  // The popup must be answered before the next loss is played. Were it still open, PlayToLoss
  // would find it at once and hand back the old popup instead of a new one.
  continueForCoins(over);
  // A last login at the present moment makes this a later session of the same day, which must not
  // bring the advert button back.
  profile->lastLoginDateTime = engine::Clock::Now();
  over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(Button(over, "ButtonAD"), nullptr);
  continueForCoins(over);

  // The next day the count starts again, and stays a day's count.
  engine::Clock::Advance(24 * 3600);
  over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  // The last login now lies a day back, so opening the popup has cleared the stored count of five
  // and the advert button is offered again.
  EXPECT_EQ(engine::Prefs::GetInt(PopupGameOver::kKeyMoveRewardCount), 0);
  ASSERT_NE(Button(over, "ButtonAD"), nullptr);
  adtest::NextVideo(true);
  Press(over, "ButtonAD");
  engine::Engine::StepFrames(kFlightFrames + 2);
  EXPECT_EQ(engine::Prefs::GetInt(PopupGameOver::kKeyMoveRewardCount), 1);
}

// The continue by advert as a player in the window meets it: the stand-in's
// full-screen panel, tapped shut before its countdown ends (the popup stays)
// and after it (three moves).
TEST_F(PopupGameOverTest, TheAdvertPanelContinuesOnlyWhenWatchedToItsEnd) {
  // The level and the player are set up as for the advert count, but here the video is ended by
  // hand on its panel instead of by a result chosen in advance.
  Level({});
  HighLevelNonPayer();
  profile->lastLoginDateTime = engine::Clock::Now().AddDays(-1);
  platform::LocalAdNetworkSdk::ShowPanels(true);
  adtest::Ready();
  PopupGameOver* over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  // The order of the rounds matters: the panel shut too early leaves the popup open, and the
  // second round answers that same popup.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    Press(over, "ButtonAD");
    // The panel is a root object of the persistent scene and not a child of the popup, so it is
    // looked up there by name.
    GameObject* panel = engine::SceneManager::Persistent().FindRoot("AdvertStandIn");
    ASSERT_NE(panel, nullptr);
    // One second is 50 frames and too short for the reward; the watched round waits half a second
    // beyond the full length, so that the countdown has surely ended.
    const double seconds = watched ? platform::LocalAdNetworkSdk::kRewardedSeconds + 0.5 : 1;
    engine::Engine::StepFrames(static_cast<int>(seconds * kFramesPerSecond));
    Tap(FindDeep(panel, "ButtonClose"));
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(platform::LocalAdNetworkSdk::PanelOpen());
    EXPECT_EQ(popups->CurrentPopupObject() == over, !watched);
    EXPECT_EQ(engine::Prefs::GetInt(PopupGameOver::kKeyMoveRewardCount), watched ? 1 : 0);
  }
  engine::Engine::StepFrames(kFlightFrames + 2);
  // Three moves after both rounds show that the round shut early added none.
  EXPECT_EQ(game->MoveCount(), 3);
  EXPECT_FALSE(game->isGameResult);
}

// With 50 coins the player could pay for a continue, so an unchanged balance shows that closing
// buys nothing.
TEST_F(PopupGameOverTest, CloseGivesTheLevelUpAndTheLossIsRecorded) {
  Level({{"N1", 10}});
  profile->SetCoin(50);
  PopupGameOver* over = PlayToLoss();
  ASSERT_NE(over, nullptr);
  // Advert calls made up to the opening of the popup are forgotten, so the last entry checked
  // below comes from giving up.
  adtest::ClearShown();
  // A tap beside the panel gives nothing up; only its close button (or the back key) does.
  popuptest::TapAt({10, 10});
  engine::Engine::Step();
  EXPECT_EQ(popups->CurrentPopupObject(), over);
  EXPECT_TRUE(tests::LoggedLevelEnds().empty());
  Press(over, "ButtonClose");
  EXPECT_FALSE(popups->IsOpenPopupNow());
  EXPECT_EQ(profile->Coin(), 50);
  // The list must hold exactly one entry, and false stands for a lost level; a loss recorded twice
  // would fail here.
  EXPECT_EQ(tests::LoggedLevelEnds(), std::vector<bool>{false});
  EXPECT_EQ(Count("LEVEL_FAILED_M"), 1);
  EXPECT_TRUE(game->outOfGame);
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::Lobby);
  EXPECT_EQ(adtest::Shown().back(), "banner_hide");
  EXPECT_EQ(game->MoveCount(), 0);
}

// The bundle offer is a sibling of the popup and not its child, so it does not vanish merely
// because the popup's object is destroyed. Each way of ending the popup has to remove it, and the
// rows go through five such ways.
TEST_F(PopupGameOverTest, TheBundleOfferBesideThePopupGoesWithItByEveryPath) {
  enum class Path { CoinContinue, CloseButton, BackKey, CloseAll, SceneChange };
  struct Case {
    const char* name;
    Path path;
  } cases[] = {
      {"coin continue", Path::CoinContinue}, {"close button", Path::CloseButton}, {"back key", Path::BackKey},
      {"every popup closed", Path::CloseAll}, {"scene change", Path::SceneChange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    session = false;
    SetUp();
    Level({});
    profile->SetCoin(100);
    PopupGameOver* over = PlayToLoss();
    ASSERT_NE(over, nullptr);
    // The weak reference turns null once the object is destroyed, so the offer can be asked for
    // after the popup has gone; a plain pointer would dangle there.
    const engine::WeakRef<GameObject> pack = over->objBundlePack;
    ASSERT_NE(pack.Get(), nullptr);
    EXPECT_TRUE(pack->ActiveInHierarchy());
    EXPECT_EQ(pack->Parent(), over->gameObject()->Parent());  // a sibling of the popup
    EXPECT_NE(FindDeep(pack.Get(), "ButtonPurchase"), nullptr);
    switch (c.path) {
      case Path::CoinContinue: Press(over, "ButtonOK"); break;
      case Path::CloseButton: Press(over, "ButtonClose"); break;
      case Path::BackKey: {
        // The back key is answered by a UIManager, so this case creates one in the persistent
        // scene and calls its handler directly.
        auto* ui = GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
        ui->OnBackKey();
        break;
      }
      case Path::CloseAll: popups->CloseAllPopup(false); break;
      case Path::SceneChange: SceneControlManager::Instance()->LoadScene(SceneType::Lobby); break;
    }
    engine::Engine::Step();
    EXPECT_EQ(pack.Get(), nullptr);
    EXPECT_EQ(popuptest::Find(PopupType::PopupGameOver), nullptr);
  }
}

// One missing piece in all opens the plain kind, which lists only the unfinished goal: 1 of 12 N1
// is shown and the finished J is left out. With 1 + 1 = 2 missing, the other kind lists all three
// goals, the finished one with 0. A level without goals has no rows.
TEST_F(PopupGameOverTest, GoalRowsListWhatIsMissingOrEveryGoalOnTheCollectInfoKind) {
  struct Case {
    const char* name;
    std::vector<MapDataCollectBlock> goals;
    std::vector<int> left;
    PopupType kind;
    std::vector<std::string> counts, sprites;
  } cases[] = {
      {"one piece of one goal left", {{"N1", 12}, {"J", 5}}, {1, 0}, PopupType::PopupGameOver,
       {"<color=#ff0000ff>1 </color>/12"}, {"goal/red"}},
      {"one piece of each of two goals left",
       {{"N1", 12}, {"J", 5}, {"O1", 3}},
       {1, 1, 0},
       PopupType::PopupGameOverCollectInfo,
       {"<color=#ff0000ff>1 </color>/12", "<color=#ff0000ff>1 </color>/5", "<color=#ff0000ff>0 </color>/3"},
       {"goal/red", "goal/jelly", "goal/jail"}},
      {"a score level", {}, {}, PopupType::PopupGameOver, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    session = false;
    SetUp();
    Level(c.goals);
    // The state of the loss is written by hand and ResultGameLose called directly, without the
    // session loop, so that the popup sees exactly the remaining counts of the row. Clearing all
    // counters first keeps other piece types at zero.
    game->isCollectMode = !c.goals.empty();
    game->countOfEachTargetCount.fill(0);
    for (size_t i = 0; i < c.goals.size(); ++i)
      game->countOfEachTargetCount[static_cast<size_t>(c.goals[i].GetCollectBlockType())] = c.left[i];
    game->ResultGameLose(GameFailResultReason::MissionFailed);
    ASSERT_GE(engine::Engine::StepUntil([this] { return popups->IsOpenPopupNow(); }, 300), 0);
    auto* over = dynamic_cast<PopupGameOver*>(popups->CurrentPopupObject());
    ASSERT_NE(over, nullptr);
    // The rows are read only after the popup has had a frame of its own to fill them.
    engine::Engine::Step();  // its first frame
    EXPECT_EQ(over->m_PopupType, c.kind);
    std::vector<std::string> counts, sprites;
    for (const CollectBlockByGameOver* row : over->TargetList->GetComponentsInChildren<CollectBlockByGameOver>()) {
      counts.push_back(row->TextTargetCount->text);
      sprites.push_back(row->ImageTarget->sprite);
      EXPECT_EQ(row->ImageTarget->gameObject()->LocalScale().x, 1.6f);
      // The check mark stays hidden even on a goal with nothing left, such as the one showing 0 of
      // 3.
      EXPECT_FALSE(row->ObjCheck->ActiveSelf());
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(sprites, c.sprites);
  }
}

// The panel starts 150 below the lower half of the screen: -150 - 640 = -790 in portrait and -150
// - 360 = -510 in landscape. It comes to rest at 188 and 0.
TEST_F(PopupGameOverTest, PanelSlidesUpFromBelowTheScreenForItsShape) {
  struct Case {
    const char* name;
    int width, height;
    float left, right, restY;
    engine::Vec2 close;
  } cases[] = {
      {"portrait", 720, 1280, -40, 40, 188, {-80, -14}},
      {"landscape", 1280, 720, 128, -128, 0, {-23, -18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    session = false;
    SetUp();
    // SetUp has put the screen back to its design size, so the shape of the case has to be set
    // after it and before the popup opens.
    engine::Screen::SetSize(c.width, c.height);
    Level({});
    game->ResultGameLose(GameFailResultReason::ScoreNoStar);
    ASSERT_GE(engine::Engine::StepUntil([this] { return popups->IsOpenPopupNow(); }, 300), 0);
    auto* over = dynamic_cast<PopupGameOver*>(popups->CurrentPopupObject());
    ASSERT_NE(over, nullptr);
    engine::Engine::Step();  // its first frame
    GameObject* panel = over->ObjectMainView.Get();
    const float start = -150.0f - static_cast<float>(c.height / 2);
    // The panel has already moved a little in its first frame, so the start is checked with a
    // tolerance of 20.
    EXPECT_NEAR(panel->LocalPosition().y, start, 20);
    EXPECT_EQ(over->BGRectTransform->OffsetMin().x, c.left);
    EXPECT_EQ(over->BGRectTransform->OffsetMax().x, c.right);
    EXPECT_EQ(over->PosButtonCancel->AnchoredPosition().x, c.close.x);
    EXPECT_EQ(over->PosButtonCancel->AnchoredPosition().y, c.close.y);
    // The bundle offer waits 0.3 s below its place, then rises in 0.6 s.
    GameObject* pack = over->objBundlePack.Get();
    ASSERT_NE(pack, nullptr);
    // After 11 frames, or 0.22 s, the offer is still waiting. Another 40 bring it to 1.02 s, past
    // the 0.3 + 0.6 = 0.9 s at which it has arrived.
    engine::Engine::StepFrames(10);
    EXPECT_EQ(pack->LocalPosition().y, -250.0f);
    engine::Engine::StepFrames(40);
    EXPECT_EQ(pack->LocalPosition().y, 0.0f);
    // One second in, the cubic ease-out has the panel most of the way up.
    const float midway = panel->LocalPosition().y;
    // Halfway through the time a cubic ease-out has covered 1 - 0.5 * 0.5 * 0.5 = 87.5 % of its
    // way, so the panel must be past 80 %: above -7.6 in portrait, and still below its rest.
    EXPECT_GT(midway, start + 0.8f * (c.restY - start));
    EXPECT_LT(midway, c.restY);
    // Some 103 frames have passed by now, or 2.06 s, so the 2 s slide is over and the resting
    // place must be met exactly.
    engine::Engine::StepFrames(kFramesPerSecond + 2);
    EXPECT_EQ(panel->LocalPosition().y, c.restY);
  }
}

// Opening must end with the slide sound and without the usual zoom sound. The answer is then
// judged by the order of three effects, whatever else is played among them.
TEST_F(PopupGameOverTest, OpensWithTheSlideSoundAndAnswersWithTheirOwn) {
  storetest::TempFolder sounds;
  engine::SoundManager::Reset();
  engine::Resources::SetRoot(sounds.Path().string());
  // Each clip in the table gets an empty file, so that it can be found by its name; the test looks
  // at the names played and not at any sound.
  for (const auto& [index, clip] : SoundSFX::Table()) sounds.Write("Sound/" + clip + ".ogg", "");
  auto backend = std::make_unique<engine::SilentAudioBackend>();
  // The plain pointer is taken before the backend is moved away. From then on the sound manager
  // owns the object, so the pointer holds only as long as that backend stays set.
  engine::SilentAudioBackend* audio = backend.get();
  engine::SoundManager::SetBackend(std::move(backend));
  const auto clip = [](SFXIndex index) { return SoundSFX::Table().at(static_cast<int>(index)); };

  Level({});
  profile->SetCoin(20);
  game->ResultGameLose(GameFailResultReason::ScoreNoStar);
  ASSERT_GE(engine::Engine::StepUntil([this] { return popups->IsOpenPopupNow(); }, 300), 0);
  const std::vector<std::string> opened = audio->Names("play");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), clip(SFXIndex::PopupOpenEffectSlide));
  EXPECT_EQ(std::count(opened.begin(), opened.end(), clip(SFXIndex::ZoomPopupShow)), 0);
  engine::Engine::StepFrames(kSlideFrames);
  // The number of sounds played so far marks where the answer begins; the same number of entries
  // is cut from the front of the later list.
  const size_t before = audio->Names("play").size();
  Press(popups->CurrentPopupObject(), "ButtonOK");
  engine::Engine::StepFrames(kFlightFrames + 2);
  std::vector<std::string> answered = audio->Names("play");
  answered.erase(answered.begin(), answered.begin() + static_cast<std::ptrdiff_t>(before));
  // The bought moves' take-off, the click of the closing popup, their landing.
  const std::vector<std::string> effects = {clip(SFXIndex::BuyBooster), clip(SFXIndex::ButtonClick),
                                            clip(SFXIndex::IncreaseBooster)};
  std::vector<std::string> heard;
  for (const std::string& name : answered)
    if (std::find(effects.begin(), effects.end(), name) != effects.end()) heard.push_back(name);
  // Comparing the filtered list as a whole checks the order, and also that none of the three
  // effects is missing or played twice.
  EXPECT_EQ(heard, effects);
}

// --- the quit question

class PopupGameQuitTest : public PopupGameOverTest {
 protected:
  // The popup is fetched right after the exit button's handler, without a frame between, so the
  // handler has to open it at once. The frames that follow only let it settle for the taps.
  PopupGameQuit* OpenQuit() {
    game->OnPressButtonExit();
    auto* quit = dynamic_cast<PopupGameQuit*>(popups->CurrentPopupObject());
    engine::Engine::StepFrames(kSlideFrames);
    return quit;
  }
};

// Leaving and retrying both end the level as failed and differ in the next scene and in the quit
// value, -1 against 1. Closing ends nothing, sends no failure event and loads no scene.
TEST_F(PopupGameQuitTest, LeaveRetryAndCloseEachEndWhereTheyShould) {
  struct Case {
    const char* name;
    const char* button;
    int didPlayerQuit;
    bool levelEnded;
    SceneType scene;
  } cases[] = {
      {"leave", "ButtonOK", -1, true, SceneType::Lobby},
      {"retry", "ButtonRetry", 1, true, SceneType::Game},
      {"close: play goes on", "ButtonClose", 0, false, SceneType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    session = false;
    SetUp();
    Level({{"N1", 10}});
    int outlines = 0;
    // The hook is static and holds a reference to a counter that lives only for this case, so it
    // is emptied at the end of the loop body before the counter goes away.
    GameMain::sessionHooks.removeTutorialOutlineEffect = [&outlines] { ++outlines; };
    PopupGameQuit* quit = OpenQuit();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->enableBackBlockingClose);
    EXPECT_EQ(Button(quit, "ButtonRetryResume"), nullptr);
    EXPECT_EQ(quit->ObjTextPos->LocalPosition().y, -47.0f);
    EXPECT_NEAR(quit->ImageBackBlocking->GetColor().a, 0.7f, 1e-4);
    EXPECT_EQ(quit->ObjectMainView->LocalPosition().y, 0.0f);
    // The background follows the screen's shape from frame to frame.
    EXPECT_EQ(quit->BGRectTransform->OffsetMin().x, -100.0f);
    EXPECT_EQ(quit->BGRectTransform->OffsetMax().x, 100.0f);
    // The shape is changed while the popup is open, and one frame must be enough for the margins
    // to go from -100 and 100 to 128 and -128.
    engine::Screen::SetSize(1280, 720);
    engine::Engine::Step();
    EXPECT_EQ(quit->BGRectTransform->OffsetMin().x, 128.0f);
    EXPECT_EQ(quit->BGRectTransform->OffsetMax().x, -128.0f);
    // The screen returns to portrait, with a frame for the layout to follow, before the button is
    // tapped.
    engine::Screen::SetSize(720, 1280);
    engine::Engine::Step();
    Press(quit, c.button);
    engine::Engine::Step();
    EXPECT_FALSE(popups->IsOpenPopupNow());
    EXPECT_EQ(AppEventManager::m_TempBox.didPlayerQuit, c.didPlayerQuit);
    EXPECT_EQ(game->isGameResult, c.levelEnded);
    EXPECT_EQ(Count("LEVEL_FAILED_M"), c.levelEnded ? 1 : 0);
    EXPECT_EQ(SceneControlManager::NewSceneType, c.scene);
    EXPECT_EQ(outlines, c.levelEnded ? 1 : 0);
    GameMain::sessionHooks = {};
  }
}

}  // namespace
