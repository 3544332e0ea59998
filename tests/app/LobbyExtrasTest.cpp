// The lobby's smaller pieces: the cross-promotion and no-ads buttons, the
// event icon ticker, the episode list with its download panel, and the
// lobby helper's direct start and its note of a lost level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/BundleManager.h"
#include "data/DateTimeText.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "live/PopupDailySpinReward.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/CM_main.h"
#include "support/EngineFixture.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/LobbyManager.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"
#include "ui/UIDownloadEpisode.h"
#include "ui/UIEpisodeItemList.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;

// Boots the offline game into the lobby for each test. The state is reset before anything is
// installed, and the clock is fixed before the spin date is written, so that date and the game's
// today agree. The boot scene loads last, when the hooks and stored values are in place. TearDown
// stops the engine before it resets the state.
class LobbyExtrasTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    engine::Clock::SetFixed({2026, 6, 15, 12, 0, 0});
    lobbytest::InstallOfflineGame();
    // Spun today: no automatic offer covers the lobby.
    engine::Prefs::SetString("LastDailyBonus", DateTimeText::Format(engine::Clock::Now()));
    lobbytest::LoadBootScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  SceneLobby* ShowLobby(int current, int maxLevel = 0) {
    return lobbytest::ShowLobby(current, maxLevel, popuptest::kSettleFrames);
  }
  // A stand-in view for a popup kind that has none yet.
  static void StandInView(PopupType type) {
    const std::string name = "StandIn" + std::string(PopupTypeName(type));
    engine::Templates::Register(name, [](GameObject& root) {
      root.SetLayer(PopupManager::kPopupLayer);
      root.AddComponent<Popup>();
    });
    PopupManager::Instance()->m_PopupList->dicPopupList[type] = name;
  }
  // Counts exact matches, so a longer name that merely contains the text is not counted.
  static int Count(const std::vector<std::string>& list, const std::string& what) {
    return static_cast<int>(std::count(list.begin(), list.end(), what));
  }

  storetest::TempFolder data;
};

// Counts its ticks; the lobby owns it.
struct CountingController : LobbyEventController {
  // Points at a counter in the test, which can then be read while the controller itself belongs to
  // the lobby.
  int* ticks;
  explicit CountingController(int* t) : ticks(t) {}
  void Tick() override { ++*ticks; }
};

}  // namespace

// The button needs three things together: the server's switch, a successful list request and a
// non-empty icon name. The table starts with all three and then takes away one at a time, so each
// is shown to hide the button alone.
TEST_F(LobbyExtrasTest, TheCrossPromotionButtonShowsOnlyWhenSwitchedOnAndTheListClientHoldsAnIcon) {
  SceneLobby* lobby = ShowLobby(1);
  ASSERT_NE(lobby, nullptr);
  // The lobby keeps a reference to the icon, but it is the icon's parent that is shown, hidden and
  // pressed.
  GameObject* button = lobby->ImageVantrelCrossPromotionButtonIcon->gameObject()->Parent();
  EXPECT_FALSE(button->ActiveSelf());  // nothing fills the client yet
  struct Case {
    bool enabled, success;
    const char* icon;
    bool shown;
  } cases[] = {
      {true, true, "icon/coin", true},
      {false, true, "icon/coin", false},
      {true, false, "icon/coin", false},
      {true, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.icon) + (c.enabled ? " on" : " off") + (c.success ? " ok" : " failed"));
    ServerDataTable::Instance()->EnableVantrelCrossPromotion = c.enabled;
    CM_main::isCrossPromotionSuceess = c.success;
    CM_main::CM_SmallIcon = c.icon;
    // Each activation of the root looks again.
    lobby->gameObject()->SetActive(false);
    lobby->gameObject()->SetActive(true);
    EXPECT_EQ(button->ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(lobby->ImageVantrelCrossPromotionButtonIcon->sprite, c.icon);
    }
  }
  // Shown, its press opens the cross-promotion popup.
  StandInView(PopupType::PopupVantrelCrossPromotion);
  ServerDataTable::Instance()->EnableVantrelCrossPromotion = true;
  CM_main::isCrossPromotionSuceess = true;
  CM_main::CM_SmallIcon = "icon/coin";
  // The last case left the button hidden. Refreshing directly brings it back without another
  // reactivation, and the tap below needs it visible.
  lobby->RefreshCrossPromotionIcon();
  engine::Engine::StepFrames(2);
  popuptest::Tap(button);
  Popup* opened = popuptest::Find(PopupType::PopupVantrelCrossPromotion);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->enableBackBlockingClose);
}

// A tap on the lobby's daily spin button opens the daily spin.
TEST_F(LobbyExtrasTest, TheDailySpinButtonOpensTheDailySpinPanel) {
  SceneLobby* lobby = ShowLobby(1);
  ASSERT_NE(lobby, nullptr);
  GameObject* button = lobby->gameObject()->FindChild("BtnDailySpin");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveSelf());
  popuptest::Tap(button);
  Popup* opened = popuptest::Find(PopupType::PopupEventDailySpinReward);
  // The cast of a null popup gives null, so this line is sound even before the null check that
  // follows it.
  EXPECT_NE(dynamic_cast<PopupDailySpinReward*>(opened), nullptr);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->enableBackBlockingClose);
  // Exactly one popup means that the tap opened the panel once and that no automatic offer came up
  // beside it.
  EXPECT_EQ(PopupManager::Instance()->OpenedPopups().size(), 1u);
}

// Checks the episode count, the labels, the locks and the banner's place for several level totals.
// The banner is a child of the same parent as the episodes, so its sibling index shifts what lies
// around it.
TEST_F(LobbyExtrasTest, TheEpisodeListBuildsAnItemPerTwentyLevelsAndPlacesTheBannerAtTheCurrentEpisode) {
  struct Case {
    int maxLevel, current, bannerIndex;
  } cases[] = {
      {100, 85, 4},  // within the last 20 levels: second-to-last of the six children
      {100, 61, 3},  // episode 4: index (61 - 1) / 20
      {100, 20, 1},  // the first 20 levels: it stays where it was
      {45, 1, 1},    // two episodes; levels 41 to 45 have none
  };
  SceneLobby::hooks.qxCrossPromotionEnabled = [] { return true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxLevel) + "/" + std::to_string(c.current));
    // Restarts the fixture by hand so each case has a fresh game. The calls stay paired, as the
    // framework's own SetUp precedes the first TearDown and its own TearDown follows the last
    // SetUp.
    TearDown();
    SetUp();
    // Set again after the restart and before the lobby is shown, so the case does not depend on
    // whether the reset keeps hooks.
    SceneLobby::hooks.qxCrossPromotionEnabled = [] { return true; };
    SceneLobby* lobby = ShowLobby(c.current, c.maxLevel);
    ASSERT_NE(lobby, nullptr);
    // Built twice: the second build replaces the first one's copies.
    lobby->LoadLevelBallList();
    engine::Engine::Step();
    lobby->LoadLevelBallList();
    engine::Engine::Step();
    // Whole episodes alone count: 100 levels give 5, and 45 give 2, as the division drops the
    // remainder.
    const int episodes = c.maxLevel / 20;
    ASSERT_EQ(static_cast<int>(lobby->listObj.size()), episodes);
    // The first episode uses the base item itself and the others are added beside it. With 5
    // episodes the parent therefore holds 6 children, the sixth being the banner; leftovers from
    // the first build would raise that number.
    EXPECT_EQ(lobby->listObj[0], lobby->BaseEpisodeListItem);
    EXPECT_EQ(lobby->BaseEpisodeListItem->Parent()->ChildCount(), static_cast<size_t>(episodes + 1));
    EXPECT_EQ(GameDataLoadManager::Instance()->LobbyLoadedLevelBallCount, c.maxLevel);
    EXPECT_EQ(lobby->QXCPBannerListItem->SiblingIndex(), c.bannerIndex);
    for (int n = 1; n <= episodes; ++n) {
      const auto* item = lobby->listObj[static_cast<size_t>(n - 1)]->GetComponent<UIEpisodeItemList>();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->gameObject()->Name(), std::to_string(n));
      EXPECT_EQ(item->TextEpisodeNo->text, "Episode " + std::to_string(n));
      // Episode n runs from 20n - 19 to 20n, so episode 2 reads "21~40 Levels".
      EXPECT_EQ(item->TextLevelRange->text, std::to_string(20 * n - 19) + "~" + std::to_string(20 * n) + " Levels");
      // An episode unlocks when the current level reaches its first one. At level 20 episode 2 is
      // locked, as 20 < 21; at level 61 episode 4 is open, as it starts at 61.
      const bool locked = c.current < 20 * n - 19;
      EXPECT_EQ(item->ObjButtonLocked->ActiveSelf(), locked) << n;
      EXPECT_EQ(item->ObjButtonNormal->ActiveSelf(), !locked) << n;
    }
  }
}

// Level 25 of 100 puts the player in episode 2 (21 to 40), while episode 3 starts at 41 and is
// locked. The test follows the item through Opening, Open, Closing and Close.
TEST_F(LobbyExtrasTest, AnEpisodeOpensIntoItsTwentyBallsAndClosesAgainWhileALockedOneIgnoresPresses) {
  SceneLobby* lobby = ShowLobby(25, 100);
  ASSERT_NE(lobby, nullptr);
  lobby->LoadLevelBallList();
  lobby->BaseEpisodeListItem->Parent()->Parent()->SetActive(true);  // a view that binds the list shows it
  engine::Engine::StepFrames(3);
  auto* second = lobby->listObj[1]->GetComponent<UIEpisodeItemList>();
  auto* third = lobby->listObj[2]->GetComponent<UIEpisodeItemList>();
  // Taken before the first press, as the closed height comes from the view and has no constant to
  // compare with.
  const float closedHeight = second->RectPanel->SizeDelta().y;

  popuptest::Tap(second->ObjButtonNormal);
  EXPECT_EQ(second->tweenState, EpisodeItemTweenState::Opening);
  popuptest::Tap(second->ObjButtonNormal);  // ignored while it opens
  EXPECT_EQ(second->tweenState, EpisodeItemTweenState::Opening);
  // At 50 frames a second, 26 frames are 0.52 s, just past the end of the tween.
  engine::Engine::StepFrames(26);  // 0.5 s
  EXPECT_EQ(second->tweenState, EpisodeItemTweenState::Open);
  EXPECT_FLOAT_EQ(second->RectPanel->SizeDelta().y, UIEpisodeItemList::kOpenHeight);
  ASSERT_EQ(second->listObjLevelBalls.size(), 20u);
  struct Ball {
    int index;
    const char* name;
    const char* on;
  } balls[] = {{0, "21", "Cleared"}, {4, "25", "Current"}, {19, "40", "Disabled"}};
  // Ball i of this episode stands for level 21 + i: index 0 is level 21 and already cleared, index
  // 4 is the current level 25, and index 19 is level 40, still out of reach.
  for (const Ball& b : balls) {
    GameObject* ball = second->listObjLevelBalls[static_cast<size_t>(b.index)];
    EXPECT_EQ(ball->Name(), b.name);
    EXPECT_TRUE(ball->FindChild(b.on)->ActiveSelf()) << b.name;
  }
  EXPECT_FLOAT_EQ(second->ImageEpisodeState->gameObject()->LocalEulerAngles().z, -90);

  popuptest::Tap(second->ObjButtonNormal);
  EXPECT_EQ(second->tweenState, EpisodeItemTweenState::Closing);
  engine::Engine::StepFrames(26);
  EXPECT_EQ(second->tweenState, EpisodeItemTweenState::Close);
  // Closing also drops the balls, so an episode has to build them again the next time it opens.
  EXPECT_TRUE(second->listObjLevelBalls.empty());
  EXPECT_FLOAT_EQ(second->RectPanel->SizeDelta().y, closedHeight);

  popuptest::Tap(third->ObjButtonLocked);
  engine::Engine::StepFrames(26);
  EXPECT_EQ(third->tweenState, EpisodeItemTweenState::Close);
  EXPECT_TRUE(third->listObjLevelBalls.empty());

  // Without a tween the episode is open at once.
  second->OnPressButton(true);
  // No frame is stepped since the press, so state and height must both be set within the call
  // itself.
  EXPECT_EQ(second->tweenState, EpisodeItemTweenState::Open);
  EXPECT_FLOAT_EQ(second->RectPanel->SizeDelta().y, UIEpisodeItemList::kOpenHeight);
}

// Runs the panel against two manifest entries: "ep3", with two dependencies and nothing loaded,
// and "ep4", with no dependencies and already among the loaded bundles. The first ends at the
// retry button, the second closes by itself.
TEST_F(LobbyExtrasTest, TheDownloadPanelShowsProgressOffersARetryAfterAFailedLoadAndClosesAfterALoadedOne) {
  SceneLobby* lobby = ShowLobby(1);
  ASSERT_NE(lobby, nullptr);
  GameObject* loader = GameObject::Create("Bundles");
  auto* bundles = loader->AddComponent<BundleManager>();
  BundleManifest manifest;
  manifest.entries["ep3"] = {{"a", "b"}, "h"};
  manifest.entries["ep4"] = {{}, "h"};
  bundles->manifest = manifest;
  bundles->bundles["ep4"] = {};
  engine::Engine::Step();

  // A load that does not arrive: the retry button comes up.
  GameObject* failing = engine::Templates::Instantiate(UIDownloadEpisode::kTemplate, lobby->gameObject());
  auto* panel = failing->GetComponent<UIDownloadEpisode>();
  panel->SetData(3, "ep3", true);
  EXPECT_EQ(panel->TextEpisodeNo->text, "Episode 3");
  // The two dependencies and the bundle itself make three files. The text counts from one while
  // the index starts at zero, so index 0 reads "(1/3)" and index 2 reads "(3/3)".
  EXPECT_EQ(panel->totalDependencyFileCount, 3);
  EXPECT_EQ(panel->TextProgress->text, "0 %(1/3)");
  EXPECT_TRUE(panel->ObjCloseButton->ActiveSelf());
  EXPECT_FALSE(panel->ObjRetryButton->ActiveSelf());
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(panel->ObjRetryButton->ActiveSelf());
  EXPECT_EQ(panel->currentDownloadBundleIndex, 2);  // both dependencies were tried
  panel->SetProgress(0.456f);
  // The percentage is cut, not rounded: 0.456 shows as 45, while the fill keeps the exact
  // fraction.
  EXPECT_EQ(panel->TextProgress->text, "45 %(3/3)");
  EXPECT_FLOAT_EQ(panel->iconFill, 0.456f);
  // Cancel closes it at once, and the loader no longer reports to it.
  const engine::WeakRef<UIDownloadEpisode> cancelled(panel);
  // Links the loader to the panel by hand, so the test can see that closing the panel clears the
  // link.
  bundles->uiDownloadEpsiode = panel;
  popuptest::Tap(panel->ObjCloseButton);
  EXPECT_EQ(cancelled.Get(), nullptr);
  EXPECT_EQ(bundles->uiDownloadEpsiode, nullptr);

  // A loaded bundle: done after 1 s, gone half a second later.
  GameObject* loading = engine::Templates::Instantiate(UIDownloadEpisode::kTemplate, lobby->gameObject());
  const engine::WeakRef<UIDownloadEpisode> done(loading->GetComponent<UIDownloadEpisode>());
  done.Get()->SetData(4, "ep4", false);
  // With no dependencies the text leaves out the file counter.
  EXPECT_EQ(done.Get()->TextProgress->text, "0 %");
  EXPECT_FALSE(done.Get()->ObjCloseButton->ActiveSelf());
  // The frames bracket the two delays: 45 are 0.9 s and not yet done, 55 are 1.1 s and done, and
  // 85 are 1.7 s, past the half second that the finished panel stays up. The weak reference then
  // reads null.
  engine::Engine::StepFrames(45);
  ASSERT_NE(done.Get(), nullptr);
  EXPECT_FALSE(done.Get()->isDone);
  engine::Engine::StepFrames(10);
  ASSERT_NE(done.Get(), nullptr);
  EXPECT_TRUE(done.Get()->isDone);
  EXPECT_FALSE(done.Get()->ObjRetryButton->ActiveSelf());
  engine::Engine::StepFrames(30);
  EXPECT_EQ(done.Get(), nullptr);
}

// Follows the banner through two shows of the lobby, a failed purchase and a successful one. The
// scroll panel's lower offset tells whether room is kept for the banner.
TEST_F(LobbyExtrasTest, TheNoAdsButtonStaysHiddenAndABoughtNoAdsFreesTheBannerRoom) {
  UIManager::Instance();
  adtest::Ready();  // its network up, so only the lobby's own asks are counted
  SceneLobby* lobby = ShowLobby(1);
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->ObjNoAdsButton->ActiveSelf());
  EXPECT_FLOAT_EQ(lobby->RTLevelBallScrollPanel->OffsetMin().y, SceneLobby::kBannerRoom);
  // The first show of the run asks for no banner; the next one does.
  EXPECT_EQ(Count(adtest::Shown(), "banner_create"), 0);
  ASSERT_TRUE(lobbytest::ThroughAGame());
  engine::Engine::StepFrames(3);
  // Fetched again, because the trip through a game may have replaced the lobby held before.
  lobby = lobbytest::Lobby();
  EXPECT_EQ(Count(adtest::Shown(), "banner_create"), 1);

  UIManager* ui = UIManager::Live();
  ASSERT_NE(ui, nullptr);
  ui->ShowLoading();
  ASSERT_TRUE(ui->IsModalLoading);
  // The modal loading stands for a purchase under way. Both outcomes must take it down, but a
  // failure leaves the flag and the banner room as they were.
  lobby->OnPurchaseFailedNoAds("cancelled");
  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_FALSE(AdNetworkManager::NoAds);
  EXPECT_FLOAT_EQ(lobby->RTLevelBallScrollPanel->OffsetMin().y, SceneLobby::kBannerRoom);

  ui->ShowLoading();
  lobby->OnPurchaseSuccessNoAds("no_ads");
  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_FALSE(lobby->ObjNoAdsButton->ActiveSelf());
  EXPECT_FLOAT_EQ(lobby->RTLevelBallScrollPanel->OffsetMin().y, 0);
  EXPECT_TRUE(AdNetworkManager::NoAds);
  // The purchase is written to the preferences as well as to the flag in memory.
  EXPECT_EQ(engine::Prefs::GetInt(AdNetworkManager::KEY_NO_ADS), 1);
  EXPECT_EQ(adtest::Shown().back(), "banner_destroy");
  // No banner is made again.
  ASSERT_TRUE(lobbytest::ThroughAGame());
  // Still the one banner from before the purchase, though the lobby has been shown once more.
  EXPECT_EQ(Count(adtest::Shown(), "banner_create"), 1);
}

TEST_F(LobbyExtrasTest, TheEventIconTickerTicksEveryTenthOfASecondAndIsNotRestartedByAReactivation) {
  int ticks = 0, windows = 0, popups = 0;
  engine::RectTransform* iconTarget = nullptr;
  // The hooks are set before the lobby is shown, since that show is what calls them to make the
  // controllers.
  SceneLobby::hooks.makeControllerLobbyIcon = [&](engine::RectTransform* target) {
    iconTarget = target;
    return std::make_unique<CountingController>(&ticks);
  };
  SceneLobby::hooks.makeControllerFirstLobby = [&] {
    ++windows;
    return std::make_unique<LobbyEventController>();
  };
  SceneLobby::hooks.makeControllerAlertPopup = [&] {
    ++popups;
    return std::make_unique<LobbyEventController>();
  };
  SceneLobby* lobby = ShowLobby(1);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(iconTarget, lobby->iconTargetRect);
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(popups, 1);
  // The lobby has already ticked while it settled, so the count is taken as a difference: 50
  // frames are 1 s, which holds 10 ticks of 0.1 s.
  const int before = ticks;
  engine::Engine::StepFrames(50);  // one second
  EXPECT_EQ(ticks - before, 10);

  lobby->gameObject()->SetActive(false);
  engine::Engine::StepFrames(10);
  lobby->gameObject()->SetActive(true);
  // Sampled after the reactivation, so the second that follows would reveal a ticker that had
  // started again.
  const int after = ticks;
  engine::Engine::StepFrames(50);
  EXPECT_EQ(ticks, after);

  // The next show keeps the icon controller and makes a new popup one.
  ASSERT_TRUE(lobbytest::ThroughAGame());
  engine::Engine::StepFrames(3);
  EXPECT_EQ(popups, 2);
}

// The helper's start must load the current level, 3, into both the profile and the map. The game
// scene it opens is also where the first round of the loop below leaves from.
TEST_F(LobbyExtrasTest, TheHelperStartsTheCurrentLevelAndNotesWhetherTheLastLevelWasLost) {
  ASSERT_NE(ShowLobby(3), nullptr);
  LobbyManager::Instance()->OnPressStartLevel();
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  EXPECT_EQ(PlayerDataManager::Instance()->lastPlayedLevel, 3);
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 3);

  for (const bool win : {false, true}) {
    SCOPED_TRACE(win);
    // Preset to the opposite of the expected result, so the check passes only if leaving the game
    // writes the note: a win must turn true into false, and a loss false into true.
    LobbyManager::afterFailed = win;
    GameMain* game = engine::SceneManager::FindObjectOfType<GameMain>();
    ASSERT_NE(game, nullptr);
    game->GotoGameToLobby(win);
    EXPECT_EQ(LobbyManager::afterFailed, !win);
    ASSERT_TRUE(lobbytest::Shown(SceneType::Lobby));
    // Starts a level again so that the next round finds a GameMain to leave from.
    LobbyManager::Instance()->OnPressStartLevel();
    ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  }
}
