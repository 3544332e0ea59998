// The level start popup through its view: taps at its buttons' screen
// positions through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "level/MapData.h"
#include "board/pieces/PieceSprites.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "net/CurrentLevelCache.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupGameStart.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "support/AppEventLog.h"

using engine::GameObject;
using popuptest::FindDeep;
using popuptest::Press;

namespace {

// Opens the level start popup for a given level and checks what it shows, what its buttons set off
// and which events it reports. SetUp makes the managers and replaces the popup's level preparation
// with a hook that only notes the level number, so play can go on without a real level. Level puts
// a model with goals in place and has to run before OpenFor in tests that look at the goals.
// OpenFor opens the popup and gives it one frame, after which the tests tap its buttons or read
// its view.
class PopupGameStartTest : public EngineTest {
 protected:
  std::vector<int> prepared;
  PlayerDataManager* profile = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // Tests that loop call SetUp again on the same fixture object, so levels noted by an earlier
    // case have to be dropped here.
    prepared.clear();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    PieceSprites::Register();
    popuptest::EnsureEventSystem();
    profile = PlayerDataManager::Instance();
    PopupManager::Instance();
    tests::WatchLevelEnds();
    // The hook is static and captures this fixture, so each test's SetUp must put its own in
    // place. Returning true reports the level as prepared, which lets play continue to the scene
    // change.
    PopupGameStart::hooks.prepareLevel = [this](int level) {
      prepared.push_back(level);
      return true;
    };
    engine::Engine::Step();
  }

  // A level model with these goals, as the lobby makes it before the popup.
  static void Level(int gid, std::vector<MapDataCollectBlock> goals) {
    MapData::main = std::make_unique<MapData>();
    MapData::main->gid = gid;
    // Goals fill the slots from the front and the rest keep their defaults. There is no bound
    // check, so the list must fit into collectBlocks.
    for (size_t i = 0; i < goals.size(); ++i) MapData::main->collectBlocks[i] = goals[i];
  }

  // The level number travels in the popup's data object, and the close action goes to the manager,
  // which is how a test can tell a close from a play. The result is null if the popup is not of
  // the expected class, so callers assert it.
  PopupGameStart* OpenFor(int level, std::function<void()> onClose = {}) {
    Popup* popup =
        PopupManager::Instance()->Open(PopupType::PopupGameStart, false, std::move(onClose), {}, {}, false, false,
                                       false, false, false, true, std::make_shared<PopupDataGameStart>(level));
    engine::Engine::Step();
    return dynamic_cast<PopupGameStart*>(popup);
  }

  // Collects the texts in the order of the view's children, so a list compares both values and
  // order. A missing root gives an empty list and not a crash.
  static std::vector<std::string> Texts(GameObject* root) {
    std::vector<std::string> out;
    if (root == nullptr) return out;
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) out.push_back(text->text);
    return out;
  }
  // The sprite of each goal's icon, in order.
  static std::vector<std::string> Icons(GameObject* goals) {
    std::vector<std::string> out;
    // The null test sits in the loop condition, so a missing goals object gives an empty list.
    // Children without an icon are skipped, which makes the result shorter than the child count.
    for (size_t i = 0; goals != nullptr && i < goals->ChildCount(); ++i)
      if (GameObject* icon = FindDeep(goals->Child(i), "Icon"))
        out.push_back(icon->GetComponent<engine::Image>()->sprite);
    return out;
  }
  // Matches the beginning of the name only, so events that carry a suffix after LEVEL_START are
  // counted as well.
  static int LevelStarts() {
    return static_cast<int>(
        std::count_if(tests::AppEvents().begin(), tests::AppEvents().end(),
                      [](const tests::AppEvent& e) { return e.name.starts_with("LEVEL_START"); }));
  }
};

// Icons and counts must come in the order of the goals, for example goal/red with 12 and then
// goal/jail with 5. The stars fill from the left: two earned give two full ones and an empty one.
TEST_F(PopupGameStartTest, ShowsTheLevelItsGoalsAndTheStarsEarnedOnIt) {
  struct Case {
    const char* name;
    std::vector<MapDataCollectBlock> goals;
    int stars;
    std::vector<std::string> icons, counts, starSprites;
  } cases[] = {
      {"two goals, two stars",
       {{"N1", 12}, {"O1", 5}},
       2,
       {"goal/red", "goal/jail"},
       {"12", "5"},
       {"icon/star", "icon/star", "icon/star/empty"}},
      {"four goals, never played",
       {{"N2", 1}, {"J", 30}, {"O2", 4}, {"N5", 9}},
       0,
       {"goal/orange", "goal/jelly", "goal/crunky/1", "goal/blue"},
       {"1", "30", "4", "9"},
       {"icon/star/empty", "icon/star/empty", "icon/star/empty"}},
      {"all three stars", {{"N3", 7}}, 3, {"goal/yellow"}, {"7"}, {"icon/star", "icon/star", "icon/star"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine here, so the popup of the case before is closed and given a frame
    // to go away before the next one opens.
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    Level(7, c.goals);
    // The stars are stored under the level number, so this key must be the level that OpenFor is
    // given.
    profile->dicPlayedLevelStarPoint[7] = c.stars;
    PopupGameStart* start = OpenFor(7);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->nStartLevel, 7);
    EXPECT_EQ(start->TextLevel->text, "Level 7");
    EXPECT_EQ(Icons(start->ObjGoals), c.icons);
    std::vector<std::string> counts = Texts(start->ObjGoals);
    EXPECT_EQ(counts, c.counts);
    std::vector<std::string> stars;
    for (const engine::Image* star : start->ImageStars) stars.push_back(star->sprite);
    EXPECT_EQ(stars, c.starSprites);
  }
}

// Play prepares the level once, remembers it as the last one played and loads the game scene from
// either place. The scene it starts from decides the rest: only the lobby brings the banner back,
// and only the game scene logs a cleared level.
TEST_F(PopupGameStartTest, PlayClosesThePopupAndStartsTheLevelFromWhereItStands) {
  struct Case {
    const char* name;
    SceneType scene;
    int level;
    std::vector<std::string> adverts;  // after the start popup's own banner hide
    std::vector<bool> logged;
  } cases[] = {
      // From the lobby the banner shows again, and the game scene loads.
      {"from the lobby", SceneType::Lobby, 7, {"banner_hide", "banner_show"}, {}},
      // After a win: the level just won is logged as cleared, and the game reloads.
      {"after a win", SceneType::Game, 8, {"banner_hide"}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    SetUp();
    SceneControlManager::CurrentSceneType = c.scene;
    adtest::Ready();
    int closed = 0;
    ASSERT_NE(OpenFor(c.level, [&closed] { ++closed; }), nullptr);
    // The count is taken after the popup has opened, so the check below sees only the one start
    // event that play adds.
    const int startsBefore = LevelStarts();
    ASSERT_TRUE(Press(PopupType::PopupGameStart, "ButtonOK"));
    EXPECT_FALSE(PopupManager::Instance()->IsOpenPopupNow());
    EXPECT_EQ(closed, 0);  // play is not a close
    EXPECT_EQ(prepared, std::vector<int>{c.level});
    EXPECT_EQ(profile->lastPlayedLevel, c.level);
    EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::Game);
    EXPECT_EQ(adtest::Shown(), c.adverts);
    EXPECT_EQ(tests::LoggedLevelEnds(), c.logged);
    EXPECT_EQ(LevelStarts(), startsBefore + 1);
  }
}

// The counterpart of the play test: the close action runs exactly once, no level is prepared and
// no scene change is asked for.
TEST_F(PopupGameStartTest, CloseRunsItsCloseActionAndStartsNothing) {
  SceneControlManager::CurrentSceneType = SceneType::Game;
  int closed = 0;
  ASSERT_NE(OpenFor(8, [&closed] { ++closed; }), nullptr);
  ASSERT_TRUE(Press(PopupType::PopupGameStart, "ButtonClose"));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(prepared.empty());
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::None);
  EXPECT_FALSE(PopupManager::Instance()->IsOpenPopupNow());
}

// The toggles PreBooster1 to PreBooster3 stand for PrePlusMove, PreHBomb and PreSimpleBomb, and
// their marks are kept in runPreBooster at 0 to 2. With stocks of 0, 2 and 1, one toggle shows its
// price and the others their count.
TEST_F(PopupGameStartTest, PreLevelBoostersInStockToggleForTheComingLevel) {
  profile->BoosterCount[static_cast<size_t>(BoosterType::PrePlusMove)] = 0;
  profile->BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)] = 2;
  profile->BoosterCount[static_cast<size_t>(BoosterType::PreSimpleBomb)] = 1;
  PopupGameStart* start = OpenFor(3);
  ASSERT_NE(start, nullptr);
  // Taps go to positions on the screen, so the popup has to settle before the first one.
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  // The toggles use the same child names, so the toggle is found first and the text is searched
  // for only inside it.
  const auto count = [start](const char* toggle) {
    return FindDeep(FindDeep(start->gameObject(), toggle), "TextCount")->GetComponent<engine::Text>()->text;
  };
  const auto marked = [start](const char* toggle) {
    return FindDeep(FindDeep(start->gameObject(), toggle), "Mark")->ActiveSelf();
  };
  // None in stock: the count reads 0 on a hidden badge and the price shows instead.
  EXPECT_EQ(count("PreBooster1"), "0");
  EXPECT_FALSE(FindDeep(FindDeep(start->gameObject(), "PreBooster1"), "Count")->ActiveSelf());
  EXPECT_TRUE(FindDeep(FindDeep(start->gameObject(), "PreBooster1"), "PriceSetForPreBooster")->ActiveSelf());
  EXPECT_EQ(count("PreBooster2"), "2");
  EXPECT_EQ(count("PreBooster3"), "1");

  popuptest::Tap(FindDeep(start->gameObject(), "PreBooster2"));
  EXPECT_TRUE(profile->runPreBooster[1]);
  EXPECT_TRUE(marked("PreBooster2"));
  // The second tap on the same toggle takes the mark back, in the profile as well as in the view.
  popuptest::Tap(FindDeep(start->gameObject(), "PreBooster2"));
  EXPECT_FALSE(profile->runPreBooster[1]);
  EXPECT_FALSE(marked("PreBooster2"));

  // None in stock and no coins to buy one: nothing is marked.
  profile->SetCoin(0);
  popuptest::Tap(FindDeep(start->gameObject(), "PreBooster1"));
  EXPECT_FALSE(profile->runPreBooster[0]);
  EXPECT_FALSE(marked("PreBooster1"));
  EXPECT_EQ(profile->BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)], 2);  // marking spends nothing
}

// Each toggle says what it gives, in the device's language, beside the
// others and clear of every button.
TEST_F(PopupGameStartTest, EachPreLevelBoosterSaysWhatItGives) {
  PopupGameStart* start = OpenFor(3);
  ASSERT_NE(start, nullptr);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  GameObject* view = start->gameObject();
  const std::pair<const char*, const char*> gifts[] = {{"Gift1", "POPUP_GAME_START_BOOSTER_MOVES"},
                                                       {"Gift2", "POPUP_GAME_START_BOOSTER_LINE_BOMBS"},
                                                       {"Gift3", "POPUP_GAME_START_BOOSTER_AREA_BOMBS"}};
  // These are the parts no gift text may cover: the play button, the title and the three toggles.
  std::vector<GameObject*> parts{FindDeep(view, "ButtonOK"), FindDeep(view, "BoostersTitle")};
  for (const char* toggle : {"PreBooster1", "PreBooster2", "PreBooster3"}) parts.push_back(FindDeep(view, toggle));
  for (const auto& [box, key] : gifts) {
    SCOPED_TRACE(box);
    GameObject* gift = FindDeep(view, box);
    ASSERT_NE(gift, nullptr);
    const std::string& text = FindDeep(gift, "TextGift")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(text, LocalizingStringManager::Instance()->GetLangValue(key));
    // The check above would also pass if the lookup merely handed back the key, so a text equal to
    // its key is ruled out separately.
    EXPECT_NE(text, key);
    EXPECT_FALSE(text.empty());
    for (GameObject* part : parts) {
      ASSERT_NE(part, nullptr);
      EXPECT_FALSE(popuptest::Overlap(gift, part)) << part->Name();
    }
    // The gift joins the list only after its own check, so it is never compared with itself. Gift2
    // is thus held against Gift1, and Gift3 against both.
    parts.push_back(gift);
  }
}

}  // namespace

// Each report must store its step and send exactly one event. The clock stands still at 42.6 s
// after the stored time, and all three reports must say 42: the fraction is cut off, and sending a
// report does not start the count again.
TEST_F(PopupGameStartTest, TheAdvertFunnelReportStoresItsStepAndSendsItWithTheSecondsSinceTheLastFunnelStep) {
  using Step = AppEventManager::AdCompletedStepReached;
  struct Case {
    Step step;
    const char* reached;
    float sum;
  } cases[] = {
      {Step::Popup_Opened, "1. Popup Opened", 0},
      {Step::Clicked_ADWatching_Button, "2. Clicked ADWatching Button", 0},
      {Step::Completed, "3. Completed", 1},
  };
  const engine::DateTime opened{2026, 6, 15, 12, 0, 0};
  engine::Clock::SetFixed(opened);
  // The stored time is set by hand, so the elapsed seconds do not depend on how long the popup
  // takes to open.
  AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime = opened;
  engine::Clock::SetFixed(opened.AddSeconds(42.6));
  profile->SetCoin(130);
  Level(7, {{"N1", 3}});
  PopupGameStart* start = OpenFor(7);
  ASSERT_NE(start, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reached);
    // The log is emptied before each report, so the size of 1 checked below counts this report
    // alone.
    tests::ClearAppEvents();
    start->SendAppEventAdWatchingFunnel(4, c.step);
    EXPECT_EQ(start->adCompletedStepReached, c.step);
    ASSERT_EQ(tests::AppEvents().size(), 1u);
    const tests::AppEvent& e = tests::AppEvents()[0];
    EXPECT_EQ(e.name, "REWARD_AD_CONVERSION_RATE_M_7");
    const std::map<std::string, std::string> expected{
        {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "130"}, {"TIME_ELAPSED_SINCE_POPUP_OPENED", "42"},
        {"DID_PLAYER_EVER_WATCH_AD", "NO"},          {"ACCESSED_BY", "Levelball from Lobby"},
        {"AD_REWARD_TYPE", "Etc"},                   {"AD_REWARD_TYPE_SPECIFIC", ""},
        {"AD_COMPLETED_STEP_REACHED", c.reached}};
    // Only the listed parameters are compared; others in the event would not fail the test.
    for (const auto& [key, value] : expected) EXPECT_EQ(tests::Param(e, key), value) << key;
    // The sum must be present in each report, even where it is 0. Only the completed step counts
    // as 1, so adding up the values gives the number of completed views.
    EXPECT_EQ(e.valueToSum, std::optional<float>(c.sum));
  }
  // Only storing the step sends nothing.
  tests::ClearAppEvents();
  start->SetAdCompletedStepReached(Step::Popup_Opened);
  EXPECT_EQ(start->adCompletedStepReached, Step::Popup_Opened);
  EXPECT_TRUE(tests::AppEvents().empty());
}

// A single underscore becomes a space, while the marked groups become signs: x between double
// underscores gives " : ", y gives " - ", and the z group gives " +" directly before the next
// word. NULL is a case of its own and becomes N/A.
TEST(AppEventTextTest, ValueNamesBecomeEventTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"NULL", "N/A"},
      {"Etc", "Etc"},
      {"Coin_Store_Popup", "Coin Store Popup"},
      {"Timed_Replenish__x__While_Gone", "Timed Replenish : While Gone"},
      {"Friend_Help__y__Normal", "Friend Help - Normal"},
      {"Free__z_5_Moves_for_First_Time_Failure", "Free +5 Moves for First Time Failure"},
      {"Push__x__1_More_Expensive_Proposal", "Push : 1 More Expensive Proposal"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(AppEventManager::GetLogTypeString(name), text) << name;
}
