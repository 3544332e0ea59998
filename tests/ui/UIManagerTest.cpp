/*
 * Exercises the persistent UI root: the back key, coin flights, the input lock, the loading veil,
 * the start routine, reward icons, notices and the way it handles pause and resume. The first
 * fixture only creates the root; a test that needs the start routine finished calls StartUp, which
 * runs a little over a second of frames. Time moves only by engine steps, so durations are counted
 * in frames. The second fixture adds a scripted loopback server and a recording notification
 * backend, moves the clock between a pause and a resume, and compares request counts taken before
 * and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GameMain.h"
#include "board/pieces/PieceSprites.h"
#include "data/PlayerDataManager.h"
#include "data/ServerItemIndex.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/SpriteSet.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "data/DateTimeText.h"
#include "foundation/LocalPush.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/Utils.h"
#include "net/NetTestBase.h"
#include "platform/MobileAnalyticsSdk.h"
#include "support/LogCatcher.h"
#include "app/GameWiring.h"
#include "data/GameDataLoadManager.h"
#include "engine/Prefs.h"
#include "platform/LocalNotifications.h"
#include "services/AppEventManager.h"
#include "ui/SceneControlManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UIOverlayEffectManager.h"
#include "ui/UpdateCoin.h"
#include "support/AppEventLog.h"

using engine::Engine;
using engine::EventSystem;
using engine::GameObject;
using engine::Vec2;

namespace {

// The step length the frame counts below rest on: one step is 0.02 s.
constexpr int kFramesPerSecond = 50;

// Frames a wait of `seconds` takes, one frame step at a time.
int FramesOf(double seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6)); }

// The UI root in the persistent scene at 720x1280, its start routine done.
class UIManagerTest : public EngineTest {
 protected:
  // No step is run here, so the root's start routine has not happened yet when a test body begins.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    ui = GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
  }
  // The start routine waits a second before its last part; the two extra frames cover its first
  // frame and the one in which the wait ends.
  void StartUp() { Steps(kFramesPerSecond + 2); }
  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step();
  }
  // A popup-like panel with a button at the screen centre, counting its taps.
  // On a canvas of its own, or among the popups (where coin flights start).
  engine::Button* CentreButton(int& taps, bool inPopup = false) {
    // The popup group is used as it stands, while the other branch needs a canvas made for it.
    GameObject* canvas = inPopup ? PopupManager::Instance()->ParentPopupGroup : GameObject::Create("canvas");
    if (!inPopup) canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Button", canvas);
    engine::RectTransform::Of(go)->SetSizeDelta({300, 120});
    go->AddComponent<engine::Image>("ui/button/green");
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener([&taps] { ++taps; });
    return button;
  }
  // Press and release go into separate frames, so a tap costs two steps; tests that count frames
  // have to allow for that.
  static void Tap(Vec2 at) {
    engine::Input::QueueMouseButton(0, true, at);
    Engine::Step();
    engine::Input::QueueMouseButton(0, false, at);
    Engine::Step();
  }
  float VeilAlpha() const { return ui->modalLoading->PanelObject->alpha; }
  bool VeilShown() const { return ui->modalLoading->gameObject()->ActiveSelf(); }

  // Not owned: the object lives in the persistent scene, and a test that resets the engine must
  // make its own root instead of using this one.
  UIManager* ui = nullptr;
};

// The back key (the release of Escape) by screen and popup, on Android.
TEST_F(UIManagerTest, TheBackKeyActsByTheTableOfScreensAndPopups) {
  enum class Level { None, Running, BonusTime, OutOfGame };
  struct Case {
    const char* name;
    bool android;
    bool veil;
    PopupType popup;  // open before the key
    bool disableBackKey;
    bool switching;
    SceneType scene;
    Level level;
    PopupType after;  // the current popup after the key
    int closes;       // close actions run
  };
  const PopupType none = PopupType::PopupNone;
  // The rows show which check wins. A veil blocks the key even with a popup open; an open popup is
  // closed before the scene is looked at, so a running level does not open a second quit popup; a
  // popup that holds the key stays and runs no close action. With no popup, only the lobby and a
  // level in normal play open one.
  const std::vector<Case> cases{
      {"veil", true, true, PopupType::PopupGameQuit, false, false, SceneType::Lobby, Level::None,
       PopupType::PopupGameQuit, 0},
      {"popup", true, false, PopupType::PopupGameQuit, false, false, SceneType::Game, Level::Running, none, 1},
      {"popup held", true, false, PopupType::PopupGameQuit, true, false, SceneType::Lobby, Level::None,
       PopupType::PopupGameQuit, 0},
      {"switching", true, false, none, false, true, SceneType::Lobby, Level::None, none, 0},
      {"lobby", true, false, none, false, false, SceneType::Lobby, Level::None,
       PopupType::PopupAppQuitCrossPromotion, 0},
      {"level", true, false, none, false, false, SceneType::Game, Level::Running, PopupType::PopupGameQuit, 0},
      {"bonus time", true, false, none, false, false, SceneType::Game, Level::BonusTime, none, 0},
      {"out of game", true, false, none, false, false, SceneType::Game, Level::OutOfGame, none, 0},
      {"no level", true, false, none, false, false, SceneType::Game, Level::None, none, 0},
      {"title", true, false, none, false, false, SceneType::Title, Level::None, none, 0},
      {"desktop", false, false, none, false, false, SceneType::Lobby, Level::None, none, 0},
  };
  StartUp();
  // StartUp has run before the table, so every row meets a root that is past its start.
  PopupManager* popups = PopupManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetPlatformOverride(c.android ? engine::Platform::Android : engine::Platform::Desktop);
    SceneControlManager::CurrentSceneType = c.scene;
    SceneControlManager::IsLoadingScene = c.switching;
    GameObject* level = nullptr;
    if (c.level != Level::None) {
      level = GameObject::Create("GameMain");
      level->SetActive(false);  // a level that does not run its own steps
      GameMain* game = level->AddComponent<GameMain>();
      game->isBonusTime = c.level == Level::BonusTime;
      game->outOfGame = c.level == Level::OutOfGame;
      // Set by hand so that the key handling finds this level through the static pointer.
      GameMain::main = game;
    }
    int closes = 0;
    if (c.popup != none)
      popups->Open(c.popup, true, [&closes] { ++closes; }, {}, {}, false, false, false, false, c.disableBackKey);
    // Shown after the popup is opened, so this row has both up at the same time.
    if (c.veil) ui->ShowLoading();
    // The press alone would not do: the key acts on its release, so both are queued with a step
    // after each.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Engine::Step();
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Engine::Step();
    EXPECT_EQ(popups->CurrentPopupType, c.after);
    EXPECT_EQ(closes, c.closes);
    popups->CloseAllPopup(false);
    if (c.veil) ui->HideLoading();
    // Cleared before the level is destroyed, so the static pointer never points at a dead object.
    GameMain::main = nullptr;
    if (level != nullptr) GameObject::DestroyImmediate(level);
    Steps(15);
  }
  // These settings are static and outlast the test, so they are put back for whatever runs next.
  SceneControlManager::IsLoadingScene = false;
  engine::Application::SetPlatformOverride(std::nullopt);
}

TEST(CoinFlightCount, OneBelowTenElseATenthUpToTen) {
  // Whole division by 10, held between 1 and 10: 9 gives 0 and is raised to 1, 25 gives 2, and 250
  // gives 25 and is cut to 10.
  const std::vector<std::pair<int, int>> cases{{1, 1}, {9, 1}, {10, 1}, {19, 1}, {20, 2},
                                               {25, 2}, {99, 9}, {100, 10}, {250, 10}};
  for (auto [gain, coins] : cases) EXPECT_EQ(UIManager::CoinFlightCount(gain), coins) << gain;
}

TEST_F(UIManagerTest, NoCoinsNoFlightAndTheCallbackAtOnce) {
  StartUp();
  int called = 0;
  // With a gain of 0 the callback runs inside the call, before any step, and neither the input
  // lock nor the coin layer is touched.
  ui->ShowGetCoinEffect(ui->gameObject(), {0, 0}, [&] { ++called; }, 0);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(EventSystem::IsLocked());
  EXPECT_EQ(ui->CoinFlightsRunning(), 0);
  EXPECT_FALSE(ui->CoinLayerRoot()->ActiveSelf());
}

TEST_F(UIManagerTest, AFlightKeepsInputOffForItsWholeLengthThenEnds) {
  StartUp();
  int taps = 0;
  engine::Button* source = CentreButton(taps);
  // One gain for each part of the count rule: 5 flies 1 coin, 25 flies 2 and 100 flies 10.
  for (int gain : {5, 25, 100}) {
    const int coins = UIManager::CoinFlightCount(gain);
    // Each wait is rounded up to whole frames on its own, so the rounded waits are added up.
    // Rounding the sum of the seconds could come out some frames short.
    const int expected = FramesOf(UIManager::kCoinBurstSeconds) + coins * FramesOf(UIManager::kCoinIntervalSeconds) +
                         FramesOf(UIManager::kCoinTailSeconds);
    int endedAt = -1;
    int frame = 0;
    // Held as a caller would hold it before paying out; the landing of the first coin has to
    // release it.
    UIManager::holdOnUpdateCoin = true;
    ui->ShowGetCoinEffect(source->gameObject(), {0, 0}, [&] { endedAt = frame; }, gain);
    EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthOverPopups);
    // The bound of 400 frames makes a flight that never ends fail the test instead of hanging it.
    while (endedAt < 0 && frame < 400) {
      EXPECT_TRUE(EventSystem::IsLocked()) << gain << " at frame " << frame;
      // Counted before the step, so the callback, which runs inside the step, stores the number of
      // the frame it runs in.
      ++frame;
      Engine::Step();
    }
    EXPECT_EQ(endedAt, expected) << gain;
    // The rounded frame count may differ from the computed length by a frame and a half at most.
    EXPECT_NEAR(endedAt / static_cast<double>(kFramesPerSecond), UIManager::CoinFlightSeconds(coins), 0.03) << gain;
    EXPECT_FALSE(EventSystem::IsLocked()) << gain;
    EXPECT_FALSE(UIManager::holdOnUpdateCoin) << "the first coin landed";
    EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthUnderPopups);
    // The callback comes before the last coins are down, so they are given time to land before the
    // next gain starts.
    Steps(FramesOf(1.6));  // the last coins land
  }
  EXPECT_EQ(taps, 0);
}

TEST_F(UIManagerTest, OverlappingLockHoldersNeverTurnInputOnEarly) {
  StartUp();
  int taps = 0;
  engine::Button* source = CentreButton(taps);
  bool firstEnded = false;
  bool secondEnded = false;
  // A scene change locks over the first flight's end; a second flight outlives both.
  ui->ShowGetCoinEffect(source->gameObject(), {0, 0}, [&] { firstEnded = true; }, 10);
  Steps(10);
  // A second holder under its own name. Input comes back only when the last name is gone, so the
  // flight's end must not open it.
  EventSystem::Lock("SceneControlManager");
  // 100 coins fly as 10 against 1 for the first flight, and it starts 10 frames later, so it ends
  // well after.
  ui->ShowGetCoinEffect(source->gameObject(), {0, 0}, [&] { secondEnded = true; }, 100);
  while (!firstEnded) Engine::Step();
  EXPECT_TRUE(EventSystem::IsLocked());
  EventSystem::Unlock("SceneControlManager");
  EXPECT_TRUE(EventSystem::IsLocked()) << "the second flight still holds it";
  Tap({360, 640});
  EXPECT_EQ(taps, 0);
  while (!secondEnded) Engine::Step();
  EXPECT_FALSE(EventSystem::IsLocked());
  // The same tap now counts, which shows that the earlier one was stopped by the lock and did not
  // simply miss the button.
  Tap({360, 640});
  EXPECT_EQ(taps, 1);
}

TEST_F(UIManagerTest, InputSwitchOnlyGivesBackItsOwnHold) {
  StartUp();
  EventSystem::Lock("SceneControlManager");
  // Taken while another holder has the lock, so the root's hold must be recorded under its own
  // name and survive the other's release.
  ui->DisableEventSystem();
  EventSystem::Unlock("SceneControlManager");
  EXPECT_TRUE(EventSystem::IsLockedBy(UIManager::kEventSystemHolder));
  ui->EnableEventSystem();
  EXPECT_FALSE(EventSystem::IsLocked());
}

TEST_F(UIManagerTest, TheCoinLayerStaysHiddenInATestPlayFromTheEditor) {
  StartUp();
  // Coming from the map tool marks a test play; the layer then stays off even when it is asked
  // for.
  SceneControlManager::OldSceneType = SceneType::MapTool;
  ui->SetCoinCurrencyMenuLayer(true);
  EXPECT_FALSE(ui->CoinLayerRoot()->ActiveSelf());
  bool ended = false;
  ui->ShowGetCoinEffect(ui->gameObject(), {0, 0}, [&] { ended = true; }, 30);
  // The flight still runs through to its callback, so code waiting for it is not left hanging;
  // only the layer stays out of sight.
  while (!ended) {
    Engine::Step();
    ASSERT_FALSE(ui->CoinLayerRoot()->ActiveSelf());
  }

  SceneControlManager::OldSceneType = SceneType::Lobby;
  // The argument chooses the camera depth, not visibility: with false the layer is shown, but
  // under the popups.
  ui->SetCoinCurrencyMenuLayer(false);
  EXPECT_TRUE(ui->CoinLayerRoot()->ActiveSelf());
  EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthUnderPopups);
  ui->HideCoinCurrentMenuLayer();
  EXPECT_FALSE(ui->CoinLayerRoot()->ActiveSelf());
}

TEST_F(UIManagerTest, TheCoinCounterHoldsItsValueWhileHeld) {
  StartUp();
  PlayerDataManager* profile = PlayerDataManager::Instance();
  ui->SetCoinCurrencyMenuLayer(false);
  engine::Text* label = ui->CoinLayerRoot()->GetComponentInChildren<UpdateCoin>()->text.Get();
  ASSERT_NE(label, nullptr);
  const int32_t before = profile->Coin();
  Engine::Step();
  EXPECT_EQ(label->text, Utils::GetCurrencyNumberString(before));
  // While this is set the profile may change but the label must not. That lets coins in flight
  // arrive before the number jumps.
  UIManager::holdOnUpdateCoin = true;
  profile->SetCoin(before + 1500);
  Engine::Step();
  EXPECT_EQ(label->text, Utils::GetCurrencyNumberString(before));
  UIManager::holdOnUpdateCoin = false;
  Engine::Step();
  EXPECT_EQ(label->text, Utils::GetCurrencyNumberString(before + 1500));
}

TEST_F(UIManagerTest, TheModalVeilFadesInAndOutInAFifthOfASecondEachWay) {
  int taps = 0;
  CentreButton(taps);
  ui->ShowLoading();
  EXPECT_TRUE(ui->IsModalLoading);
  EXPECT_TRUE(VeilShown());
  // The veil is active at once but starts fully clear, gaining 0.05 a frame: 0.5 after 10 frames
  // and 1 after 20.
  EXPECT_FLOAT_EQ(VeilAlpha(), 0);
  Steps(10);
  EXPECT_NEAR(VeilAlpha(), 0.5f, 1e-4);
  ui->ShowLoading();  // no nesting: nothing starts again
  EXPECT_NEAR(VeilAlpha(), 0.5f, 1e-4);
  Steps(10);
  EXPECT_FLOAT_EQ(VeilAlpha(), 1);
  EXPECT_EQ(ui->modalLoading->CurFadeState, UIModalLoading::FadeState::None);
  // The veil covers the button at the screen centre, so the press and release never reach it.
  Tap({360, 640});
  EXPECT_EQ(taps, 0) << "the veil takes every tap";

  ui->HideLoading();
  // The flag drops with the call, while the panel stays active until its fade is over; code that
  // needs the veil gone must not go by the flag.
  EXPECT_FALSE(ui->IsModalLoading);
  // One frame short of the 20 the fade takes, so the next step must be the one that switches the
  // panel off.
  Steps(19);
  EXPECT_TRUE(VeilShown());
  Engine::Step();
  EXPECT_FALSE(VeilShown());
  EXPECT_FLOAT_EQ(VeilAlpha(), 0);
  ui->HideLoading();  // hidden: nothing
  EXPECT_FALSE(VeilShown());
  Tap({360, 640});
  EXPECT_EQ(taps, 1);
}

TEST_F(UIManagerTest, AHideDuringTheFadeInJumpsToFullThenFadesOut) {
  ui->ShowLoading();
  Steps(5);
  EXPECT_NEAR(VeilAlpha(), 0.25f, 1e-4);
  // Called at an alpha of 0.25. The jump to 1 happens inside the call, so the fade out takes its
  // full 20 frames however early the hide comes.
  ui->HideLoading();
  EXPECT_FLOAT_EQ(VeilAlpha(), 1);
  Steps(10);
  EXPECT_NEAR(VeilAlpha(), 0.5f, 1e-4);
  Steps(10);
  EXPECT_FALSE(VeilShown());
}

TEST_F(UIManagerTest, TheStartSetsTheTagsThenBindsNotificationsAndStartsTheChecksASecondLater) {
  struct Case {
    bool doubleShop;
    std::string lastFreeCoin;  // "" missing
    bool entered;
    bool freeTag;
  };
  engine::Clock::SetFixed(engine::DateTime(2026, 3, 10, 12, 0, 0));
  // The free coin goes by calendar day, not by hours passed: a claim at 23:00 the evening before
  // is only 13 hours old, yet the tag shows again at noon. Having entered the shop hides it, and
  // so does a running double offer.
  const std::vector<Case> cases{{false, "", false, true},
                                {false, "2026-03-10T08:00:00", false, false},
                                {false, "2026-03-09T23:00:00", false, true},
                                {false, "2026-03-09T23:00:00", true, false},
                                {true, "", false, false}};
  for (const Case& c : cases) {
    Engine::Reset();
    engine::Clock::SetFixed(engine::DateTime(2026, 3, 10, 12, 0, 0));
    // Made anew for each row, so a line logged in one row cannot satisfy the check of the next.
    nettest::LogCatcher log;
    // The double-offer row also serves as the one where the analytics check fails; the two have no
    // other link here.
    platform::MobileAnalyticsSdk::SetStatusForTests(c.doubleShop ? platform::DependencyStatus::UnavailableMissing
                                                                 : platform::DependencyStatus::Available);
    if (!c.lastFreeCoin.empty()) engine::Prefs::SetString("LastDailyFreeCoin", c.lastFreeCoin);
    UIManager::HasEnteredFreeCoinShop = c.entered;
    PlayerDataManager::Instance();
    Engine::Step();  // the profile loads
    // Set after the profile has loaded and before the root exists, so the value is in place when
    // the root's start reads it.
    PlayerDataManager::Instance()->EnabledDoubleShopCoin = c.doubleShop;
    UIManager* root = GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    Engine::Step();
    EXPECT_TRUE(root->IsInit);
    EXPECT_EQ(root->ObjFreeShopCoinAlarm->ActiveSelf(), c.freeTag) << c.lastFreeCoin << " " << c.entered;
    EXPECT_EQ(root->ObjDoubleShopCoinAlarm->ActiveSelf(), c.doubleShop);
    // Frame 49 after creation: still inside the one-second wait, so nothing may be bound yet. Two
    // more frames carry it over.
    Steps(kFramesPerSecond - 2);
    EXPECT_FALSE(LocalPush::isInit);
    EXPECT_EQ(root->VersionChecker.Get(), nullptr);
    Steps(2);
    EXPECT_TRUE(LocalPush::isInit);
    EXPECT_NE(root->VersionChecker.Get(), nullptr);
    // The app is created only when the check found its dependencies available.
    EXPECT_EQ(platform::MobileAnalyticsSdk::DefaultAppCreated(), !c.doubleShop);
    EXPECT_EQ(log.Contains("UnavailableMissing"), c.doubleShop) << "a failed check is only logged";
  }
}

TEST_F(UIManagerTest, CancelBoosterReachesTheBoostersStillSubscribed) {
  int putDown = 0;
  // The id returned here is what takes the listener off again; a booster that goes away has to
  // keep it.
  const int id = ui->eventCancelBooster.AddListener([&] { ++putDown; });
  ui->CancelBooster();
  EXPECT_EQ(putDown, 1);
  ui->eventCancelBooster.RemoveListener(id);
  ui->CancelBooster();
  EXPECT_EQ(putDown, 1);
}

TEST_F(UIManagerTest, TheLobbyRebuildReadsAndClearsRefreshLobby) {
  // Installs the hooks through which the data loader reaches the UI root; the calls below go
  // through them and not to the root directly.
  GameWiring::Install();
  EXPECT_FALSE(GameDataLoadManager::hooks.takeRefreshLobby());
  ui->refreshLobby = true;
  // Reading the flag also clears it, so one request leads to one rebuild.
  EXPECT_TRUE(GameDataLoadManager::hooks.takeRefreshLobby());
  EXPECT_FALSE(ui->refreshLobby);
  ui->ShowLoading();
  GameDataLoadManager::hooks.hideLoadingVeil();
  EXPECT_FALSE(ui->IsModalLoading);
}

TEST_F(UIManagerTest, CoinsLandOnTheCoinDisplay) {
  StartUp();
  int taps = 0;
  // Placed among the popups, since a real flight starts from there and must cross over to the coin
  // layer.
  engine::Button* source = CentreButton(taps, true);
  engine::Button* target = ui->CoinLayerRoot()->GetComponentInChildren<engine::Button>(true);
  ASSERT_EQ(target, ui->ButtonAddCoin.Get());
  UIManager::holdOnUpdateCoin = true;
  // A gain of 10 gives exactly one coin to follow, and an empty callback is accepted.
  ui->ShowGetCoinEffect(source->gameObject(), {0, 0}, nullptr, 10);
  // One frame past the burst is enough for the first coin to exist while it is still close to
  // where it started.
  Steps(FramesOf(UIManager::kCoinBurstSeconds) + 1);
  std::vector<GameObject*> flying;
  for (size_t i = 0; i < target->gameObject()->ChildCount(); ++i)
    if (GameObject* child = target->gameObject()->Child(i); child->Name() == UIManager::kCoinFly) flying.push_back(child);
  ASSERT_EQ(flying.size(), 1u) << "the coin flies under the target button";
  // A weak reference, because the coin is destroyed on landing and a plain pointer would dangle in
  // the loop below.
  const engine::WeakRef<GameObject> coin = flying[0];
  // It starts where the burst is on screen: the screen centre.
  const Vec2 onScreen = engine::RectTransform::Of(target->gameObject())->RootCanvas()->WorldToScreen(coin->Position());
  EXPECT_NEAR(onScreen.x, 360, 40);
  EXPECT_NEAR(onScreen.y, 640, 40);
  engine::Vec3 last = coin->LocalPosition();
  while (coin.Get() != nullptr && !coin->IsDestroying()) {
    // Stored before each step, since after landing there is no position left to read. It is local
    // to the target button, as is the point it is compared with.
    last = coin->LocalPosition();
    EXPECT_TRUE(UIManager::holdOnUpdateCoin);
    Engine::Step();
  }
  EXPECT_NEAR(last.x, UIManager::kCoinTarget.x, 3);
  EXPECT_NEAR(last.y, UIManager::kCoinTarget.y, 3);
  EXPECT_FALSE(UIManager::holdOnUpdateCoin);
}

TEST_F(UIManagerTest, LocalNoticeTextsByIndex) {
  const std::string pictograph = "\u2728 ";
  // Indexes from 100 to 499 pick a text by their hundreds, so 250 gives TIME_2 and 499 still gives
  // TIME_4. 12 and the range from 500 to 599 share the fortune text, and the rest of this table
  // have a text of their own number.
  const std::vector<std::pair<int, std::string>> cases{
      {1, "LOCAL_PUSH_1"},          {4, "LOCAL_PUSH_4"},          {6, "LOCAL_PUSH_6"},
      {8, "LOCAL_PUSH_8"},          {13, "LOCAL_PUSH_13"},        {14, "LOCAL_PUSH_14"},
      {12, "LOCAL_PUSH_FORTUNE"},   {500, "LOCAL_PUSH_FORTUNE"},  {599, "LOCAL_PUSH_FORTUNE"},
      {100, "LOCAL_PUSH_TIME_1"},   {250, "LOCAL_PUSH_TIME_2"},   {499, "LOCAL_PUSH_TIME_4"}};
  for (const auto& [index, key] : cases) {
    const std::string text = LocalizingStringManager::Instance()->GetLangValue(key);
    // Guards the comparison below: a lookup that merely handed back its key would otherwise pass
    // for a real text.
    EXPECT_NE(text, key) << "a row of the text sheets";
    EXPECT_EQ(UIManager::GetLocalPushDesc(index), pictograph + text) << index;
  }
  // Gaps between the known numbers and the values just outside the ranges give an empty text,
  // without the pictograph.
  for (int index : {0, 5, 9, 11, 15, 99, 600}) EXPECT_EQ(UIManager::GetLocalPushDesc(index), "") << index;
}

TEST_F(UIManagerTest, RewardIconsByServerItemIndex) {
  // Server indexes start at 1 and the list at 0, so item 1 is entry 0.
  EXPECT_EQ(ui->GetServerRewardItemTypeSprite(1), ui->SpriteRewardItemType[0]);
  EXPECT_EQ(ui->GetServerRewardItemTypeSprite(1), "icon/coin");
  EXPECT_EQ(ui->GetServerRewardItemTypeSprite(7), "icon/hammer");
  EXPECT_EQ(ui->GetLockSprite(), "icon/lock");
}

// Every reward icon draws a picture of its own, never the missing-sprite
// checker; the three bombs are three different pictures.
TEST_F(UIManagerTest, EveryRewardIconIsARealSprite) {
  // Must come first: the names can only be looked up once the sprites are registered.
  PieceSprites::Register();
  ASSERT_FALSE(ui->SpriteRewardItemType.empty());
  for (size_t i = 0; i < ui->SpriteRewardItemType.size(); ++i) {
    const std::string& name = ui->SpriteRewardItemType[i];
    // An empty name marks an item with no icon and is allowed; only names that are given have to
    // resolve.
    if (name.empty()) continue;
    EXPECT_TRUE(engine::SpriteSet::Has(name)) << "item " << i + 1 << ": " << name;
  }
  const std::string bomb = ui->GetServerRewardItemTypeSprite(static_cast<int>(ServerItemIndex::BoosterCandyPack));
  const std::string hbomb = ui->GetServerRewardItemTypeSprite(static_cast<int>(ServerItemIndex::BoosterHBomb));
  const std::string vbomb = ui->GetServerRewardItemTypeSprite(static_cast<int>(ServerItemIndex::BoosterVBomb));
  const std::vector<uint8_t>& b = engine::SpriteSet::Get(bomb, 64).rgba;
  const std::vector<uint8_t>& h = engine::SpriteSet::Get(hbomb, 64).rgba;
  const std::vector<uint8_t>& v = engine::SpriteSet::Get(vbomb, 64).rgba;
  // The pixels are compared, not the names, so two names that draw the same picture would fail
  // here.
  EXPECT_NE(b, h);
  EXPECT_NE(b, v);
  EXPECT_NE(h, v);
}

TEST_F(UIManagerTest, OverlayEffectsCountAndTheFireworksLastTheirTime) {
  UIOverlayEffectManager* overlay = UIOverlayEffectManager::Instance();
  EXPECT_EQ(overlay->gameObject()->Parent(), ui->gameObject()) << "the UI root's own layer";
  EXPECT_FALSE(overlay->gameObject()->ActiveSelf());
  overlay->ShowEffectRibbonFireworks();
  Steps(50);
  // Started 50 frames after the first, so the two run side by side and must end 50 frames apart.
  overlay->ShowEffectRibbonFireworks();
  EXPECT_EQ(overlay->showObjCount, 2);
  // Brings the total to one frame past the first effect's length. The layer has to stay on, as the
  // second is still counted; it goes off when the count reaches 0.
  Steps(FramesOf(UIOverlayEffectManager::kFireworksSeconds) - 50 + 1);
  EXPECT_EQ(overlay->showObjCount, 1);
  EXPECT_TRUE(overlay->gameObject()->ActiveSelf());
  Steps(50);
  EXPECT_EQ(overlay->showObjCount, 0);
  EXPECT_FALSE(overlay->gameObject()->ActiveSelf());
}

// Pause and resume against the loopback server.
class UIManagerResumeTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    server.Script("/resume", {200, "{}"});
    server.Script("/game_data", {200, "{}"});
    // A fixed time at the very start of a day, so the time away is exactly what a test adds to it.
    engine::Clock::SetFixed(engine::DateTime::FromTicks(engine::DateTime::kUnixEpochTicks +
                                                        int64_t{20000} * engine::DateTime::kTicksPerDay));
    auto backend = std::make_unique<platform::RecordingLocalNotifications>();
    // Taken before the move: ownership passes to LocalPush, and this pointer only reads what was
    // recorded.
    notifications = backend.get();
    LocalPush::SetBackend(std::move(backend));
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    ui = GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    // Lets the start routine finish, because a pause before it is ignored.
    nettest::StepNetFrames(kFramesPerSecond + 2);
    SceneControlManager::CurrentSceneType = SceneType::Lobby;
  }
  // Away for `seconds`, then back; the requests settled.
  void AwayFor(double seconds) {
    engine::Engine::SendApplicationPause(true);
    engine::Clock::Advance(seconds);
    // Emptied after the pause, so what is found later was called by the resume alone.
    notifications->calls.clear();
    resumesBefore = server.RequestsTo("/resume").size();
    syncsBefore = server.RequestsTo("/game_data").size();
    engine::Engine::SendApplicationPause(false);
    // Waits for the resume notice itself, and the frames after it leave time for a table sync that
    // may follow.
    nettest::StepFramesUntil([this] { return Resumes() == 1; });
    nettest::StepNetFrames(5);
  }
  size_t Resumes() const { return server.RequestsTo("/resume").size() - resumesBefore; }
  size_t Syncs() const { return server.RequestsTo("/game_data").size() - syncsBefore; }
  // One entry for each session start since the events were last cleared, written as hours away and
  // start kind, such as "2/Resumed".
  std::vector<std::string> SessionStarts() const {
    std::vector<std::string> hours;
    for (const auto& e : tests::AppEvents())
      if (e.name == "PLAYER_SESSION_START_M")
        hours.push_back(tests::Param(e, "PLAYER_HOURS_SINCE_LAST_SESSION_END") + "/" + tests::Param(e, "SESSION_STARTED_AS"));
    return hours;
  }
  // Looks only at calls recorded since the last clear, so the caller decides which stretch is
  // examined.
  bool NotificationsCancelled() const {
    for (const std::string& call : notifications->calls)
      if (call == "DeleteNotiBar") return true;
    return false;
  }

  UIManager* ui = nullptr;
  // Owned by LocalPush, not by the fixture.
  platform::RecordingLocalNotifications* notifications = nullptr;
  // Counts taken before a resume; the server keeps every request, so only the difference belongs
  // to the latest one.
  size_t resumesBefore = 0;
  size_t syncsBefore = 0;
};

TEST_F(UIManagerResumeTest, NothingBeforeTheStartAndAResumeOnlyAfterAPause) {
  ui->IsInit = false;
  // Before the start is done the pause leaves no mark, so a later resume would have nothing to
  // answer.
  ui->OnApplicationPause(true);
  EXPECT_FALSE(ui->IsAppPause);
  ui->IsInit = true;
  // A resume with no pause before it, as can come at launch, must send nothing.
  ui->OnApplicationPause(false);
  nettest::StepNetFrames(5);
  EXPECT_TRUE(server.RequestsTo("/resume").empty());
}

TEST_F(UIManagerResumeTest, ResumeSendsItsNoticeAndCountsSessionsByTimeAway) {
  struct Case {
    double minutes;
    std::vector<std::string> sessions;
  };
  // A new session counts from 10 minutes away, that value included. Hours are cut to whole ones:
  // 125 minutes are 2.08 hours and are reported as 2.
  const std::vector<Case> cases{{9, {}}, {10, {"0/Resumed"}}, {125, {"2/Resumed"}}};
  for (const Case& c : cases) {
    tests::ClearAppEvents();
    // Set again for each row, since a counted session clears it; in the 9-minute row it must
    // survive.
    PlayerDataManager::Instance()->IsFirstSession = true;
    AwayFor(c.minutes * 60);
    EXPECT_EQ(Resumes(), 1u) << c.minutes;
    EXPECT_TRUE(NotificationsCancelled()) << c.minutes;
    EXPECT_EQ(SessionStarts(), c.sessions) << c.minutes;
    EXPECT_EQ(PlayerDataManager::Instance()->IsFirstSession, c.sessions.empty()) << c.minutes;
    EXPECT_FALSE(ui->IsAppPause);
    EXPECT_EQ(AppEventManager::m_TempBox.remotePushAs, SessionStartedAs::Resumed);
    EXPECT_EQ(Syncs(), 0u) << "no sync within a day";
    EXPECT_FALSE(ui->refreshLobby);
  }
}

TEST_F(UIManagerResumeTest, ADayAwayResyncsTheTablesExceptInARunningLevelOrTheTitle) {
  struct Case {
    SceneType scene;
    bool levelRunning;  // a GameMain without a result
    bool levelEnded;    // a GameMain with a result
    bool synced;
  };
  // The resync needs the lobby or a finished level. In the game scene with no level object at all
  // it is held back, just as it is in a running level or the title.
  const std::vector<Case> cases{{SceneType::Lobby, false, false, true},
                                {SceneType::Game, true, false, false},
                                {SceneType::Game, false, true, true},
                                {SceneType::Game, false, false, false},
                                {SceneType::Title, false, false, false}};
  for (const Case& c : cases) {
    tests::ClearAppEvents();
    ui->refreshLobby = false;
    SceneControlManager::CurrentSceneType = c.scene;
    GameObject* level = nullptr;
    if (c.levelRunning || c.levelEnded) {
      level = GameObject::Create("GameMain");
      level->SetActive(false);
      level->AddComponent<GameMain>()->isGameResult = c.levelEnded;
    }
    AwayFor(25 * 3600.0);
    const std::string name = std::to_string(static_cast<int>(c.scene)) + (c.levelEnded ? " ended" : "");
    // The session counts in every row; only the resync depends on the scene.
    EXPECT_EQ(SessionStarts(), std::vector<std::string>{"25/Resumed"}) << name;
    EXPECT_EQ(ui->refreshLobby, c.synced) << name;
    EXPECT_EQ(Syncs(), c.synced ? 1u : 0u) << name;
    // Removed so that the next row does not find this level.
    if (level != nullptr) GameObject::DestroyImmediate(level);
    nettest::StepNetFrames(5);
  }
}

TEST_F(UIManagerResumeTest, APushOpenedResumeResyncsWhateverTheTimeAway) {
  UIManager::remoteNotificationOpened = true;
  // A minute is far below both the session limit and the day, so only the flag can cause the sync.
  // It is used up by the resume.
  AwayFor(60);
  EXPECT_FALSE(UIManager::remoteNotificationOpened);
  EXPECT_TRUE(ui->refreshLobby);
  EXPECT_EQ(Syncs(), 1u);
}

TEST_F(UIManagerResumeTest, QuitStoresTheSessionEnd) {
  AwayFor(60);
  notifications->calls.clear();
  engine::Engine::SendApplicationQuit();
  EXPECT_TRUE(NotificationsCancelled());
  // The pause inside AwayFor came a minute earlier on the clock, so a match with the present time
  // shows that the quit wrote its own.
  EXPECT_EQ(PlayerDataManager::GetSessionEndDateTimeString(), DateTimeText::Format(engine::Clock::Now()));
}

}  // namespace
