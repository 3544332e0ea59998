#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/GlobalSetting.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"
#include "ui/PopupManager.h"
#include "ui/SceneClass.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneTitle.h"
#include "ui/UISceneLoading.h"

namespace {

using Fade = UISceneLoading::FadeState;
using engine::Engine;
using engine::EventSystem;
using engine::GameObject;
using engine::SceneManager;

// What the roots of one kind went through, across their lives.
struct Trace {
  // Summed over all roots of a kind: created at 2 means the root was built anew, while shown at 2
  // with created at 1 means the same root came back.
  int created = 0, shown = 0, hideStarts = 0, hideEnds = 0;
  // Whether the level's routine was still alive at that step. Both are also false when no game
  // scene has started one.
  bool schedulerRanAtHideStart = false, schedulerRanAtHideEnd = false;
};
std::map<std::string, Trace> traces;
// Holds one step per kind. The text has to match what the root passes to ThrowIfAsked: "show",
// "hide start" or "hide end".
std::map<std::string, std::string> throwsIn;  // kind: the step of its roots that throws
// FirstLoad is registered without the logging helper, so it does not appear here.
std::vector<std::string> loads;  // engine scenes in the order they were built
// Replaced each time the Game scene is built.
engine::RoutineHandle levelRoutine;  // a routine of the level on the shared scheduler

class TestRoot : public SceneClass {
 public:
  std::string kind;
  void Awake() override {
    SceneClass::Awake();
    ++traces[kind].created;
  }
  engine::Routine OnSceneShow() override {
    ++traces[kind].shown;
    // The count comes before the throw, here and in the hide steps, so a step that fails is still
    // on record.
    ThrowIfAsked("show");
    // Makes the show last one frame, which the frame limit of the first-switch test relies on.
    co_await engine::NextFrame{};
  }
  void OnSceneHideStart() override {
    ++traces[kind].hideStarts;
    // Read before the possible throw, so the trace is complete even when the step fails.
    traces[kind].schedulerRanAtHideStart = levelRoutine.IsRunning();
    ThrowIfAsked("hide start");
  }
  void OnSceneHideEnd() override {
    ++traces[kind].hideEnds;
    traces[kind].schedulerRanAtHideEnd = levelRoutine.IsRunning();
    ThrowIfAsked("hide end");
  }

 private:
  void ThrowIfAsked(const std::string& step) const {
    // The count check keeps at() from throwing its own exception for a kind that was given no
    // failing step. A failing one reads, for example, "hide end broke".
    if (throwsIn.count(kind) != 0 && throwsIn.at(kind) == step) throw std::runtime_error(step + " broke");
  }
};

engine::Routine Forever() {
  // Does not end by itself, so the handle stops running only when something stops the routine or
  // its scheduler.
  for (;;) co_await engine::NextFrame{};
}

// A root made inactive first, so that its kind is named before its creation step runs.
TestRoot* MakeRoot(const std::string& kind, bool kept) {
  GameObject* go = GameObject::Create(kind + "Root");
  go->SetActive(false);
  auto* root = go->AddComponent<TestRoot>();
  root->kind = kind;
  // Decides what leaving the scene does to the root: a kept one is made inactive and used again,
  // any other is destroyed.
  root->DontDestroyAtSceneChange = kept;
  go->SetActive(true);
  return root;
}

class SceneControlManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // These are globals shared by all tests in the process, so the previous test's counts and
    // handles have to go.
    traces.clear();
    throwsIn.clear();
    loads.clear();
    levelRoutine = {};
    // Builds nothing; only its place in the load order matters.
    Scene("GamePool", [] {});
    Scene("Game", [this] {
      MakeRoot("Game", false);
      GameObject::Create("Board");
      // Runs on the shared scheduler and not on an object of the scene, so destroying the scene's
      // objects is not what ends it.
      levelRoutine = engine::Scheduler::Shared().Start(Forever());
    });
    Scene("Lobby", [this] {
      // keepLobby is read when the lobby is built, not here, so a test can still set it before its
      // first switch to the lobby.
      MakeRoot("Lobby", keepLobby);
      GameObject::Create("LevelList");
    });
    SceneManager::Register("FirstLoad", [](engine::Scene&) { MakeRoot("FirstLoad", false); });
    SceneManager::Load("FirstLoad");
    // Set by hand because the first scene is loaded directly, not through the switcher.
    SceneControlManager::CurrentSceneType = SceneType::FirstLoad;
    switcher = SceneControlManager::Instance();
  }
  void Scene(const std::string& name, std::function<void()> build) {
    SceneManager::Register(name, [name, build](engine::Scene&) {
      // Logged before the build, so the order of loads stands even if a builder fails.
      loads.push_back(name);
      build();
    });
  }
  // Frames until the switch in progress has ended.
  int Settle() {
    // Gives a negative number if 400 frames were not enough, which callers check for. A lock held
    // by anyone counts, so this cannot succeed while a test holds a lock of its own.
    return Engine::StepUntil([] { return !SceneControlManager::IsLoadingScene && !EventSystem::IsLocked(); }, 400);
  }
  void Go(SceneType kind, SceneChangeEffect effect = SceneChangeEffect::Color) {
    switcher->LoadScene(kind, effect);
    ASSERT_GE(Settle(), 0);
  }
  UISceneLoading* Veil() { return switcher->SceneChangeLoading(); }
  // The holders of the input lock that are switches, in locking order.
  static std::vector<std::string> SwitchHolders() {
    std::vector<std::string> out;
    // Each switch locks under a name that starts with this common text and ends in its own part,
    // hence the comparison by prefix.
    for (const std::string& holder : EventSystem::LockHolders())
      if (holder.starts_with(SceneControlManager::kInputLockHolder)) out.push_back(holder);
    return out;
  }

  SceneControlManager* switcher = nullptr;
  bool keepLobby = false;
};

}  // namespace

TEST_F(SceneControlManagerTest, TheFirstSwitchToTheGameLoadsGamePoolOnceThenGame) {
  Go(SceneType::Lobby);
  Go(SceneType::Game);
  Go(SceneType::Lobby);
  Go(SceneType::Game);
  // GamePool comes just before the first Game and not before the second. The lobby is loaded twice
  // because its root is not kept here.
  EXPECT_EQ(loads, (std::vector<std::string>{"Lobby", "GamePool", "Game", "Lobby", "Game"}));
  EXPECT_TRUE(switcher->isLoadGamePool);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  EXPECT_EQ(SceneControlManager::OldSceneType, SceneType::Lobby);
  ASSERT_NE(switcher->CurrentScene.Get(), nullptr);
  EXPECT_EQ(static_cast<TestRoot*>(switcher->CurrentScene.Get())->kind, "Game");
}

TEST_F(SceneControlManagerTest, TheVeilFadesInOverThirtyFramesAndOutOverForty) {
  Go(SceneType::Lobby);
  switcher->LoadScene(SceneType::Game, SceneChangeEffect::Color);
  UISceneLoading* veil = Veil();
  ASSERT_EQ(veil->CurFadeState, Fade::FadeIn);
  const engine::CanvasGroup* panel = veil->currentPanel.Get();
  ASSERT_NE(panel, nullptr);
  // Read before any frame is stepped: the veil starts out fully clear.
  EXPECT_FLOAT_EQ(panel->alpha, 0);
  Engine::StepFrames(15);
  // The alpha rises by 1/30 a frame, so 15 frames give 0.5. After 29 the fade is still running,
  // and the 30th completes it.
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-5);
  EXPECT_EQ(traces["Lobby"].hideStarts, 0);  // the old root hides behind the opaque veil
  Engine::StepFrames(14);
  EXPECT_EQ(veil->CurFadeState, Fade::FadeIn);
  Engine::Step();
  EXPECT_EQ(veil->CurFadeState, Fade::None);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  // Between the two fades the old root is hidden, the new scene is loaded and its root is shown,
  // all behind the opaque veil.
  const int toFadeOut = Engine::StepUntil([veil] { return veil->CurFadeState == Fade::FadeOut; }, 20);
  ASSERT_GE(toFadeOut, 0);
  EXPECT_EQ(traces["Lobby"].hideStarts, 1);
  EXPECT_EQ(traces["Game"].shown, 1);
  const int out = Engine::StepUntil([veil] { return veil->CurFadeState != Fade::FadeOut; }, 100);
  EXPECT_EQ(out, 40);
  EXPECT_FLOAT_EQ(panel->alpha, 0);
  EXPECT_FALSE(veil->gameObject()->ActiveSelf());
}

TEST_F(SceneControlManagerTest, TheClearFadeColourFadesThroughOpaqueBlackAnyOtherStaysAsGiven) {
  struct Case {
    engine::Color given, shown;
  };
  // Only the colour with all four parts zero is replaced. The last case shows that a half-clear
  // colour keeps its alpha of 0.5.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 1}}, {{1, 1, 1, 1}, {1, 1, 1, 1}}, {{0.2f, 0, 0, 0.5f}, {0.2f, 0, 0, 0.5f}}};
  Go(SceneType::Lobby);
  SceneType next = SceneType::Game;
  for (const Case& c : cases) {
    switcher->LoadScene(next, SceneChangeEffect::Color, c.given);
    const engine::Color shown = Veil()->ImageColorFade.Get()->GetColor();
    EXPECT_EQ(shown.r, c.shown.r);
    EXPECT_EQ(shown.a, c.shown.a);
    ASSERT_GE(Settle(), 0);
    // Alternates between the two kinds, because a request for the one already on show would start
    // no switch and set no colour.
    next = next == SceneType::Game ? SceneType::Lobby : SceneType::Game;
  }
}

TEST_F(SceneControlManagerTest, InputIsOffForTheWholeSwitchAndAnotherHolderStaysHeld) {
  Go(SceneType::Lobby);
  EventSystem::Lock("CoinFlight1");
  switcher->LoadScene(SceneType::Game);
  int frames = 0;
  // Waits on the loading flag alone, since the foreign lock keeps IsLocked true throughout. The
  // limit of 400 ends the loop if the flag stays set.
  while (SceneControlManager::IsLoadingScene && frames < 400) {
    ASSERT_EQ(SwitchHolders().size(), 1u) << "frame " << frames;
    Engine::Step();
    ++frames;
  }
  // The fades alone take 30 + 40 = 70 frames, and the load and the show come on top.
  EXPECT_GT(frames, 70);
  EXPECT_TRUE(SwitchHolders().empty());
  EXPECT_TRUE(EventSystem::IsLockedBy("CoinFlight1"));
  EventSystem::Unlock("CoinFlight1");
  EXPECT_FALSE(EventSystem::IsLocked());
}

// A root's step that throws is logged; the change goes on to the next kind,
// and input and the loading flag come back.
TEST_F(SceneControlManagerTest, ARootStepThatThrowsStillEndsTheChangeWithInputOn) {
  struct Case {
    const char* name;
    SceneType to;
    const char* thrower;
    const char* step;
  };
  // The rows form a chain from the lobby: to the game, back to the lobby, to the game again. Each
  // starts where the one before ended, so they cannot be reordered freely.
  const Case cases[] = {
      {"the shown root's show", SceneType::Game, "Game", "show"},
      {"the left root's hide start", SceneType::Lobby, "Game", "hide start"},
      {"the left root's hide end", SceneType::Game, "Lobby", "hide end"},
  };
  Go(SceneType::Lobby);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    throwsIn = {{c.thrower, c.step}};
    // Has to exist before the switch starts, and its scope ends with the round, so each row
    // expects its own message.
    tests::ExpectErrorLog expect(std::string(c.step) + " broke");
    switcher->LoadScene(c.to);
    ASSERT_GE(Settle(), 0);
    EXPECT_EQ(SceneControlManager::CurrentSceneType, c.to);
    EXPECT_EQ(Veil()->CurFadeState, Fade::None);
    EXPECT_FALSE(Veil()->gameObject()->ActiveSelf());
    throwsIn.clear();
  }
  // The game root whose hide start threw still went with its scene.
  EXPECT_EQ(traces["Game"].created, 2);
}

TEST_F(SceneControlManagerTest, ASwitchCutShortGivesInputAndTheFlagBackAndLiftsTheVeil) {
  Go(SceneType::Lobby);
  switcher->LoadScene(SceneType::Game);
  Engine::StepFrames(15);  // the veil half down
  ASSERT_TRUE(SceneControlManager::IsLoadingScene);
  switcher->StopAllRoutines();
  // No frame is stepped after the stop: the flag and the lock must be given back within the call
  // itself, not by a later frame.
  EXPECT_FALSE(SceneControlManager::IsLoadingScene);
  EXPECT_FALSE(EventSystem::IsLocked());
  EXPECT_EQ(Veil()->CurFadeState, Fade::FadeOut);
  EXPECT_GE(Engine::StepUntil([this] { return !Veil()->gameObject()->ActiveSelf(); }, 60), 0);
}

// Each switch holds input under its own name: one ending never turns input
// on, nor the loading flag off, while another still runs.
TEST_F(SceneControlManagerTest, OverlappingSwitchesHoldInputUnderTheirOwnNamesUntilTheLastEnds) {
  Go(SceneType::Lobby);
  switcher->LoadScene(SceneType::Game);
  // Stops at the point where the game already counts as current but the first switch has not
  // finished its fade-out, so the next request truly overlaps it.
  ASSERT_GE(Engine::StepUntil([] { return SceneControlManager::CurrentSceneType == SceneType::Game; }, 100), 0);
  const std::vector<std::string> first = SwitchHolders();
  ASSERT_EQ(first.size(), 1u);
  switcher->LoadScene(SceneType::Lobby, SceneChangeEffect::None);
  const std::vector<std::string> both = SwitchHolders();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(both[0], both[1]);
  // The second, without a veil, ends first; the first still fades out.
  ASSERT_GE(Engine::StepUntil([&] { return SwitchHolders() == first; }, 20), 0);
  EXPECT_TRUE(SceneControlManager::IsLoadingScene);
  EXPECT_EQ(Veil()->CurFadeState, Fade::FadeOut);
  ASSERT_GE(Settle(), 0);
  EXPECT_TRUE(SwitchHolders().empty());
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Lobby);
}

TEST_F(SceneControlManagerTest, ARequestForTheKindOnShowDoesNothing) {
  Go(SceneType::Lobby);
  switcher->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
  EXPECT_FALSE(SceneControlManager::IsLoadingScene);
  EXPECT_FALSE(EventSystem::IsLocked());
  EXPECT_EQ(Veil()->CurFadeState, Fade::None);
  // Gives a switch that was wrongly queued the time to show itself.
  Engine::StepFrames(3);
  EXPECT_EQ(traces["Lobby"].hideStarts, 0);
  EXPECT_EQ(loads, std::vector<std::string>{"Lobby"});
}

TEST_F(SceneControlManagerTest, TheFirstSwitchClosesNoPopupShowsNoFadeAndRunsNoHideStart) {
  PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, "title", "text");
  switcher->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
  EXPECT_EQ(Veil()->CurFadeState, Fade::None);
  const int frames = Settle();
  EXPECT_GE(frames, 0);
  EXPECT_LE(frames, 4);  // the load, the one-frame show; the fade-out ends at once
  EXPECT_FALSE(Veil()->gameObject()->ActiveSelf());
  EXPECT_EQ(traces["FirstLoad"].hideStarts, 0);
  // The hide end still runs, so a first root can rely on that step for its clean-up but not on the
  // hide start.
  EXPECT_EQ(traces["FirstLoad"].hideEnds, 1);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopupType, PopupType::PopupCommonAlarm);
  EXPECT_NE(PopupManager::Instance()->CurrentPopupObject(), nullptr);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Lobby);
}

TEST_F(SceneControlManagerTest, AKeptRootIsReactivatedADestroyedOneIsBuiltAnew) {
  keepLobby = true;
  Go(SceneType::Lobby);
  SceneClass* lobby = switcher->CurrentScene.Get();
  // A root object of the lobby's scene next to the TestRoot, not a child of it, so it does not go
  // dark merely because that root does.
  GameObject* list = SceneManager::GetScene("Lobby")->FindRoot("LevelList");
  Go(SceneType::Game);
  EXPECT_FALSE(lobby->gameObject()->ActiveSelf());
  EXPECT_FALSE(list->ActiveSelf());  // what its scene built goes dark with it
  Go(SceneType::Lobby);
  // The same pointer as before the round trip: the kept root was switched on again, not built a
  // second time.
  EXPECT_EQ(switcher->CurrentScene.Get(), lobby);
  EXPECT_TRUE(lobby->gameObject()->ActiveSelf());
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_EQ(traces["Lobby"].created, 1);
  EXPECT_EQ(traces["Lobby"].shown, 2);
  // The game root went with its scene.
  EXPECT_EQ(SceneManager::GetScene("Game"), nullptr);
  // The switcher must forget a destroyed root, or the next switch to the game would look for it
  // instead of loading the scene.
  EXPECT_EQ(switcher->dicAllSceneClass.count(SceneType::Game), 0u);
  Go(SceneType::Game);
  EXPECT_EQ(traces["Game"].created, 2);
  EXPECT_TRUE(switcher->CurrentScene.Get()->gameObject()->ActiveSelf());
}

TEST_F(SceneControlManagerTest, LeavingTheGameStopsTheSchedulerBeforeTheGameRootsHideEnd) {
  Go(SceneType::Lobby);
  Go(SceneType::Game);
  ASSERT_TRUE(levelRoutine.IsRunning());
  Go(SceneType::Lobby);
  EXPECT_TRUE(traces["Game"].schedulerRanAtHideStart);
  // The stop falls between the two steps: a hide start may still count on the level's routines, a
  // hide end may not.
  EXPECT_FALSE(traces["Game"].schedulerRanAtHideEnd);
}

TEST_F(SceneControlManagerTest, AReloadRestartsTheGameBehindTheVeil) {
  keepLobby = true;
  Go(SceneType::Lobby);
  Go(SceneType::Game);
  // A copy, not a reference, because the checks below compare the later counts with these.
  const Trace lobby = traces["Lobby"];
  switcher->ReloadGameScene();
  EXPECT_EQ(SwitchHolders().size(), 1u);
  EXPECT_EQ(Veil()->CurFadeState, Fade::FadeIn);
  // Waits for the second game root as well as for the end of the switch and the veil, so the state
  // before the rebuild cannot pass for the finished one.
  const auto reloaded = [this] {
    return !SceneControlManager::IsLoadingScene && Veil()->CurFadeState == Fade::None && traces["Game"].created == 2;
  };
  ASSERT_GE(Engine::StepUntil(reloaded, 400), 0);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  EXPECT_EQ(SceneControlManager::OldSceneType, SceneType::Lobby);
  ASSERT_NE(switcher->CurrentScene.Get(), nullptr);
  EXPECT_EQ(switcher->dicAllSceneClass.at(SceneType::Game).Get(), switcher->CurrentScene.Get());
  EXPECT_FALSE(Veil()->gameObject()->ActiveSelf());
  EXPECT_FALSE(EventSystem::IsLocked());
  // The kept lobby root goes through both hide steps once more during the reload, though it is not
  // shown in between.
  EXPECT_EQ(traces["Lobby"].hideStarts, lobby.hideStarts + 1);
  EXPECT_EQ(traces["Lobby"].hideEnds, lobby.hideEnds + 1);
  EXPECT_EQ(traces["Lobby"].shown, lobby.shown);
  EXPECT_EQ(traces["Game"].hideEnds, 1);
  // A reload loads only Game again; the pool and the kept lobby stay as they are.
  EXPECT_EQ(loads, (std::vector<std::string>{"Lobby", "GamePool", "Game", "Game"}));
}

TEST_F(SceneControlManagerTest, TheLobbyRebuildRemovesTheRootAndLoadsItAgainWithoutAFade) {
  Go(SceneType::Lobby);
  switcher->RemoveCurrentScene();
  // The current kind falls back to FirstLoad. Were it still Lobby, the request below would be
  // ignored as one for the kind on show.
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::FirstLoad);
  EXPECT_EQ(traces["Lobby"].hideStarts, 1);
  switcher->LoadScene(SceneType::Lobby, SceneChangeEffect::None);
  ASSERT_GE(Settle(), 0);
  EXPECT_EQ(Veil()->CurFadeState, Fade::None);
  EXPECT_EQ(traces["Lobby"].created, 2);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Lobby);
}

// The editor's kinds load nothing: with no root of theirs the switch still
// ends, input on; a registered editor root is shown again.
TEST_F(SceneControlManagerTest, SwitchesToTheEditorsKindsEndWithInputOn) {
  Go(SceneType::Lobby);
  for (SceneType kind : {SceneType::MapTool, SceneType::LevelTestTool}) {
    Go(kind);
    EXPECT_FALSE(EventSystem::IsLocked());
    // The old root is gone but the current kind keeps its last value, so here CurrentSceneType
    // does not tell whether a root exists.
    EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Lobby);  // no root registered itself
    EXPECT_EQ(switcher->CurrentScene.Get(), nullptr);
  }
  // Made as a kept root: leaving it for the game must only make it inactive, or there would be
  // nothing to show again.
  TestRoot* editor = MakeRoot("MapTool", true);
  switcher->SetFirstMapToolSet(editor);
  Go(SceneType::Game);
  EXPECT_FALSE(editor->gameObject()->ActiveSelf());
  Go(SceneType::MapTool);
  EXPECT_EQ(switcher->CurrentScene.Get(), editor);
  EXPECT_TRUE(editor->gameObject()->ActiveSelf());
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::MapTool);
  EXPECT_EQ(SceneControlManager::OldSceneType, SceneType::Game);
  // Registering the root did not run its show step; only the switch back did.
  EXPECT_EQ(traces["MapTool"].shown, 1);
}

TEST_F(SceneControlManagerTest, TheTitleShowsTheVersionAndGoesOnToTheLobbyWithoutAFade) {
  PlayerDataManager::Instance();
  Engine::Step();  // the profile has loaded
  PlayerDataManager::Instance()->CurrentLevelNo = 4;  // past the first play's shortcut
  GameObject* go = GameObject::Create("SceneTitle");
  // Held inactive until its text part is attached, because the title fills that part in once it
  // starts.
  go->SetActive(false);
  auto* title = go->AddComponent<SceneTitle>();
  title->DontDestroyAtSceneChange = true;  // left in its first frame; kept, its text can be read
  title->TextVersion = GameObject::Create("TextVersion", go)->AddComponent<engine::Text>();
  go->SetActive(true);
  // Set by hand, as the title was not reached through a switch.
  SceneControlManager::CurrentSceneType = SceneType::Title;
  // In this one frame the title writes its version and asks for the lobby by itself.
  Engine::Step();
  const std::string shown = title->TextVersion.Get()->text;
  // rfind from position 0 can match only at the start, so this tests the prefix. What follows the
  // dash is covered by the full comparison below.
  EXPECT_EQ(shown.rfind("Ver : " + GlobalSetting::ConfigData.AppVersion + "-", 0), 0u) << shown;
  EXPECT_EQ(shown, SceneTitle::VersionText());
  EXPECT_TRUE(SceneControlManager::IsLoadingScene);
  EXPECT_EQ(Veil()->CurFadeState, Fade::None);
  ASSERT_GE(Settle(), 0);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Lobby);
}
