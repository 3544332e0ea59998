// The level HUD with its widgets, on the game's level scene: the score
// count, the star gauges, the goal widgets the board counts down, the flight
// of bought items and the exit button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/BoardFixture.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Button.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/Pools.h"
#include "engine/Screen.h"
#include "engine/SpriteSet.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/SpawnPool.h"
#include "engine/Text.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "support/PopupProbe.h"
#include "ui/Gradient.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "ui/InGameHudView.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUICollectBlock.h"
#include "ui/InGameUIOrientationVariable.h"
#include "support/AppEventLog.h"

namespace {

// Fixture for the level HUD: it puts a portrait layout on the HUD of the level scene and starts
// level 7 with 20 moves, star scores of 100, 200 and 300, and goals of five red and three jelly.
// The tests drive the HUD or the game and read the result off the layout's widgets, so many
// expected numbers below come from these starting values.
class HudTest : public BoardTest {
 protected:
  InGameUIOrientationPortrait* layout = nullptr;

  // The base set-up runs first because the HUD and board used here belong to it. The layout must
  // exist before the HUD's Reset, which writes the level, the moves and the goals into it.
  void SetUp() override {
    BoardTest::SetUp();
    layout = InGameHudView::Build(*hud);
    Build({"N1 N2 N3", "N2 N3 N1"});
    hud->Reset(0, 20, {100, 200, 300}, {MapDataCollectBlock{"N1", 5}, MapDataCollectBlock{"J", 3}}, 7);
    // The layout starts, and the profile it made loads its saved stocks.
    engine::Engine::StepFrames(2);
  }

  std::string ScoreText() const { return layout->TextScore.Get()->text; }
  // The score on display, which lags behind the target while a count runs; the target itself is
  // never read back in these tests.
  int Shown() const { return hud->currentScore(); }
  // Finds a goal's widget by kind. It gives null when the level has no such goal, so a test may
  // dereference the result directly only for a goal that its own Reset or the set-up asked for.
  InGameUICollectBlock* Widget(CollectBlockType type) const {
    const auto it = layout->dicCollectObjs.find(type);
    return it != layout->dicCollectObjs.end() ? it->second.Get() : nullptr;
  }
};

TEST_F(HudTest, ResetWritesTheLevelAndBuildsOneWidgetPerGoal) {
  EXPECT_EQ(layout->TextLevel.Get()->text, "Lv. 7");
  ASSERT_EQ(layout->dicCollectObjs.size(), 2u);
  EXPECT_EQ(Widget(CollectBlockType::NormalRed)->TextTargetCount.Get()->text, "5");
  EXPECT_EQ(Widget(CollectBlockType::Jelly)->TextTargetCount.Get()->text, "3");
  EXPECT_EQ(layout->TextMoveCount.Get()->text, "20");
  // The next level's goals replace these; two of one kind both show, the later counts.
  hud->Reset(0, 20, {100, 200, 300}, {MapDataCollectBlock{"N2", 4}, MapDataCollectBlock{"N2", 6}}, 8);
  // The row is counted below with its children, and only the two new widgets may be there, so the
  // red and jelly ones of the first level must have left it by then.
  engine::Engine::Step();
  EXPECT_EQ(layout->TextLevel.Get()->text, "Lv. 8");
  // The map has one entry per kind, so two goals of the same kind leave one entry, which points at
  // the widget showing 6. The widget showing 4 still stands in the row, which is why the child
  // count is 2 while the map's size is 1.
  ASSERT_EQ(layout->dicCollectObjs.size(), 1u);
  EXPECT_EQ(Widget(CollectBlockType::NormalOrange)->TextTargetCount.Get()->text, "6");
  EXPECT_EQ(layout->ObjCollectParent.Get()->GetComponentsInChildren<InGameUICollectBlock>().size(), 2u);
}

TEST_F(HudTest, ScoreCountsUpInAQuarterSecondFromWhatIsShown) {
  hud->SetTargetScore(1000);
  std::vector<int> seen;
  // Entry i is the score after i + 1 frames. Entry 0 is the start value, so entry 12 is 12
  // counting frames or 0.24 s, still short of the end, and entry 13 is 0.26 s, just past the
  // quarter second.
  for (int frame = 0; frame < 20; ++frame) {
    engine::Engine::Step();
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen.front(), 0);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // 50 frames a second: 0.25 s is 12.5 frames, plus the frame that shows the start.
  EXPECT_GT(seen[6], 0);
  EXPECT_LT(seen[6], 1000);
  EXPECT_LT(seen[12], 1000);
  EXPECT_EQ(seen[13], 1000);
  EXPECT_EQ(ScoreText(), "1,000");

  // A second change inside a count runs on from the shown value.
  hud->SetTargetScore(2000);
  // The first of these four frames still shows 1,000 and the other three advance, so the count is
  // caught well before its end.
  engine::Engine::StepFrames(4);
  const int midway = Shown();
  ASSERT_GT(midway, 1000);
  // The new target comes while the old count is running. The first frame of the new count shows
  // its start, which must be the value already on display and not 1,000 or 2,000; otherwise the
  // number would jump.
  hud->SetTargetScore(3000);
  engine::Engine::Step();
  EXPECT_EQ(Shown(), midway);
  // Thirteen frames after the start frame are enough to finish, so fourteen leave one to spare.
  engine::Engine::StepFrames(14);
  EXPECT_EQ(Shown(), 3000);
  // A target at or below the shown score starts no count.
  hud->SetTargetScore(10);
  engine::Engine::StepFrames(3);
  EXPECT_EQ(Shown(), 3000);
}

TEST_F(HudTest, EachStarGaugeSetsTheStarCountOnceWhenItFills) {
  game->StarPoint = 0;
  // One jump past the second star score fills the first gauge too.
  hud->SetTargetScore(250);
  // Twenty frames outlast the fourteen that a count needs. The score ends at 250, past 100 and 200
  // but short of 300, so two gauges fill and the third effect stays off.
  engine::Engine::StepFrames(20);
  EXPECT_EQ(game->StarPoint, 2);
  EXPECT_TRUE(layout->FullStarEffects[0].Get()->ActiveSelf());
  EXPECT_TRUE(layout->FullStarEffects[1].Get()->ActiveSelf());
  EXPECT_FALSE(layout->FullStarEffects[2].Get()->ActiveSelf());
  // Full gauges write no more.
  game->StarPoint = -1;
  // The -1 is a marker that no gauge writes. At 280 the first two gauges are already full and the
  // third is not, so the marker must survive; a gauge that wrote again on each change would
  // overwrite it with 1 or 2.
  hud->SetTargetScore(280);
  engine::Engine::StepFrames(20);
  EXPECT_EQ(game->StarPoint, -1);
  // Passing 300 fills the last gauge, and that one write replaces the marker with 3.
  hud->SetTargetScore(900);
  engine::Engine::StepFrames(20);
  EXPECT_EQ(game->StarPoint, 3);
}

TEST_F(HudTest, StarCountFollowsTheShownScoreInsideACount) {
  game->StarPoint = 0;
  // A target just above the first star score makes the crossing fall inside the count and not on
  // its first frame, so a star given as soon as the target is set would show up as an earlier
  // frame.
  hud->SetTargetScore(110);
  // Both hold -1 until their event is first seen, and each is written once. The check that the
  // score's frame is above 0 also keeps two values of -1 from passing as equal.
  int frameOfStar = -1, frameOfScore = -1;
  for (int frame = 0; frame < 20; ++frame) {
    engine::Engine::Step();
    if (frameOfStar < 0 && game->StarPoint == 1) frameOfStar = frame;
    if (frameOfScore < 0 && Shown() >= 100) frameOfScore = frame;
  }
  EXPECT_GT(frameOfScore, 0);
  EXPECT_EQ(frameOfStar, frameOfScore);
}

TEST_F(HudTest, GoalWidgetsCountDownAsTheBoardReports) {
  // With a goal of two, the first report must leave 1 and no check mark, and the second must leave
  // 0 and turn the check mark on.
  SetGoal(CollectBlockType::NormalRed, 2);
  InGameUICollectBlock* red = Widget(CollectBlockType::NormalRed);
  ASSERT_NE(red, nullptr);
  game->DecreaseCollect(CollectBlockType::NormalRed, false);
  EXPECT_EQ(red->TextTargetCount.Get()->text, "1");
  EXPECT_FALSE(red->ObjCheck.Get()->ActiveSelf());
  game->DecreaseCollect(CollectBlockType::NormalRed, false);
  EXPECT_EQ(red->TextTargetCount.Get()->text, "0");
  EXPECT_TRUE(red->ObjCheck.Get()->ActiveSelf());
  // A goal the level does not show changes no widget.
  hud->UpdateCollect(CollectBlockType::Crow, 0);
  // The report for the kind without a widget carried a count of 0. Had it reached the jelly
  // widget, the text would read 0 and the check mark would show.
  EXPECT_EQ(Widget(CollectBlockType::Jelly)->TextTargetCount.Get()->text, "3");
  EXPECT_FALSE(Widget(CollectBlockType::Jelly)->ObjCheck.Get()->ActiveSelf());
}

// One purchase flight: kind selects moves or hammers, and withPicture says whether the effect pool
// that supplies the flying picture is left in place.
struct FlightCase {
  const char* name;
  bool withPicture;
  SpawnStringEffectType kind;
};

class HudFlightTest : public HudTest, public testing::WithParamInterface<FlightCase> {};

// 0.5 s to appear and 1.5 s of flight at 50 frames a second.
constexpr int kFlightFrames = 100;

// Checks that the purchase is granted when the flight lands and not when it is thrown, with the
// same timing whether or not there is a picture to fly.
TEST_P(HudFlightTest, GrantsAtTheEndOfItsFlight) {
  // Without this pool the effect has no picture to show. The grant must not depend on it, since
  // the player has already paid.
  if (!GetParam().withPicture) engine::GameObject::Destroy(engine::Pools::Find("GameEffect")->gameObject());
  engine::Engine::Step();
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // A reference into the profile's stock, so the later checks read the live count and not a copy
  // taken before the flight.
  int32_t& hammers = profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)];
  hammers = 1;
  game->SetMoveCount(4);
  const bool moves = GetParam().kind == SpawnStringEffectType::SuccessBuyMove;
  if (moves)
    hud->ThrowPurchasedItemEffect(GetParam().kind, 3, false);
  else
    hud->ThrowPurchasedBoosterItemEffect(GetParam().kind, static_cast<int>(BoosterType::Hammer), 2,
                                         ItemEarnedBy::Purchased_with_Coins, false);
  // The counter goes up for a flight of boosters as well as for one of moves, and comes down when
  // the flight ends.
  EXPECT_EQ(game->throwingMoveEffectCount, 1);
  // After 97 frames nothing may have changed; the next four take the total to 101, one past the
  // flight's length. Testing both sides of the landing catches a grant that comes early as well as
  // one that never comes.
  engine::Engine::StepFrames(kFlightFrames - 3);
  EXPECT_EQ(game->MoveCount(), 4);
  EXPECT_EQ(hammers, 1);
  EXPECT_EQ(game->throwingMoveEffectCount, 1);
  engine::Engine::StepFrames(4);
  // Moves go from 4 to 7 and hammers stay at 1, or hammers go from 1 to 3 and moves stay at 4.
  // Both are checked in each case, so a grant to the wrong side fails.
  EXPECT_EQ(game->MoveCount(), moves ? 7 : 4);
  EXPECT_EQ(hammers, moves ? 1 : 3);
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
}

// The last argument names each case from its name field. GoogleTest accepts only letters, digits
// and underscores there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Flights, HudFlightTest,
                         testing::Values(FlightCase{"moves", true, SpawnStringEffectType::SuccessBuyMove},
                                         FlightCase{"moves_without_picture", false,
                                                    SpawnStringEffectType::SuccessBuyMove},
                                         FlightCase{"hammer", true, SpawnStringEffectType::SuccessBuyMagicHammer},
                                         FlightCase{"hammer_without_picture", false,
                                                    SpawnStringEffectType::SuccessBuyMagicHammer}),
                         [](const testing::TestParamInfo<FlightCase>& p) { return std::string(p.param.name); });

TEST_F(HudTest, BoughtItemsAreNotLostWhenTheFlightIsCut) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  int32_t& hammers = profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)];
  hammers = 0;
  hud->ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyMagicHammer,
                                       static_cast<int>(BoosterType::Hammer), 2, ItemEarnedBy::Purchased_with_Coins,
                                       false);
  // Thirty frames are 0.6 s, just after the picture has appeared and long before the landing at 2
  // s, so the stock must still be 0.
  engine::Engine::StepFrames(30);
  EXPECT_EQ(hammers, 0);
  // Destroying the HUD ends the flight early. The two hammers must be granted all the same, and
  // the count of running flights must return to 0.
  engine::GameObject::Destroy(hud->gameObject());
  engine::Engine::Step();
  EXPECT_EQ(hammers, 2);
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
}

TEST_F(HudTest, AFlightOfBoostersAlreadyInStockOnlyShowsThem) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  int32_t& hammers = profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)];
  hammers = 5;
  // The last argument marks the boosters as already in stock: the flight runs and is counted as
  // usual, but its end adds nothing, so 5 stays 5 and does not become 8.
  hud->ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyMagicHammer,
                                       static_cast<int>(BoosterType::Hammer), 3, ItemEarnedBy::Purchased_with_Coins,
                                       false, true);
  EXPECT_EQ(game->throwingMoveEffectCount, 1);
  engine::Engine::StepFrames(kFlightFrames + 1);
  EXPECT_EQ(hammers, 5);
  EXPECT_EQ(game->throwingMoveEffectCount, 0);
}

TEST_F(HudTest, ExitButtonTapOpensTheQuitQuestion) {
  engine::GameObject* exit = popuptest::FindDeep(hud->gameObject(), "ButtonExit");
  ASSERT_NE(exit, nullptr);
  // Makes sure the popup found after the tap was opened by that tap.
  EXPECT_EQ(popuptest::Find(PopupType::PopupGameQuit), nullptr);
  popuptest::Tap(exit);
  engine::Engine::StepFrames(2);
  EXPECT_NE(popuptest::Find(PopupType::PopupGameQuit), nullptr);
}

// The panel slides in from below: the frame that opens it, before the
// panel's own start, must not draw it where it ends up.
TEST_F(HudTest, TheQuitPanelIsBelowTheScreenFromTheFrameItOpens) {
  engine::GameObject* exit = popuptest::FindDeep(hud->gameObject(), "ButtonExit");
  ASSERT_NE(exit, nullptr);
  popuptest::Tap(exit);
  // Stepping stops at the first frame in which the popup exists, so the panel is measured on its
  // opening frame. A fixed number of frames could let the slide begin and hide a wrong start
  // position.
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameQuit) != nullptr; }, 10), 0);
  engine::GameObject* panel = popuptest::FindDeep(popuptest::Find(PopupType::PopupGameQuit)->gameObject(), "MainView");
  ASSERT_NE(panel, nullptr);
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect at = engine::RectTransform::Of(panel)->ScreenRect();
  // Screen y grows upward from the bottom edge, so a top edge at or below 0 means that no part of
  // the panel is visible.
  EXPECT_LE(at.y + at.height, 0.0f) << "top at " << at.y + at.height;
}

struct MoveCase {
  const char* name;
  int moves;
  bool bonusTime;
  bool calm;  // yellow over orange, no beat; else orange over red with a beat
};

class HudMoveTest : public HudTest, public testing::WithParamInterface<MoveCase> {};

// The counter turns to its warning look at five moves: six is calm, five and zero are not. In the
// end bonus even three moves stay calm, because the moves left are then being spent and are not
// running out.
TEST_P(HudMoveTest, MoveCounterColoursAndBeat) {
  game->isBonusTime = GetParam().bonusTime;
  hud->SetMoveCount(GetParam().moves);
  engine::Text* text = layout->TextMoveCount.Get();
  EXPECT_EQ(text->text, std::to_string(GetParam().moves));
  const Gradient* gradient = text->gameObject()->GetComponent<Gradient>();
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->topColor, GetParam().calm ? CPanelGameUI::yellowColor : CPanelGameUI::orangeColor);
  EXPECT_EQ(gradient->bottomColor, GetParam().calm ? CPanelGameUI::orangeColor : CPanelGameUI::redColor);
  // Five frames, 0.1 s, are inside the beat, and twenty more take it to 0.5 s, by which time the
  // text must be back at its exact size. Comparing with the calm flag tests both that the beat
  // comes and that it stays away.
  engine::Engine::StepFrames(5);
  EXPECT_EQ(text->gameObject()->LocalScale().x > 1.01f, !GetParam().calm);
  engine::Engine::StepFrames(20);
  EXPECT_FLOAT_EQ(text->gameObject()->LocalScale().x, 1.0f);
  game->isBonusTime = false;
}

INSTANTIATE_TEST_SUITE_P(Moves, HudMoveTest,
                         testing::Values(MoveCase{"six", 6, false, true}, MoveCase{"five", 5, false, false},
                                         MoveCase{"none", 0, false, false},
                                         MoveCase{"few_in_the_end_bonus", 3, true, true}),
                         [](const testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

TEST_F(HudTest, AdBoosterButtonShowsWhatItOffersOutsideTheEditor) {
  engine::GameObject* button = hud->ObjButtonAdBooster.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveSelf());  // on offer from the HUD's first frame
  hud->SetActiveButtonAdBooster(false);
  EXPECT_FALSE(button->ActiveSelf());
  hud->SetActiveButtonAdBooster(true);
  EXPECT_TRUE(button->ActiveSelf());
  // The offer may be either line bomb, so the test reads adBoosterBuff and expects the icon that
  // goes with it: 3 is the horizontal one, any other value the vertical one.
  const std::string& icon = hud->ImageAdBoosterIcon.Get()->sprite;
  EXPECT_TRUE(icon.ends_with(hud->adBoosterBuff == 3 ? "/hbomb" : "/vbomb")) << icon;
  hud->SetActiveButtonAdBooster(false);
  EXPECT_FALSE(button->ActiveSelf());
  // The scene type is static and outlives this test, so it is saved here and put back at the end.
  // In the map tool even a direct request must leave the button hidden.
  const SceneType scene = SceneControlManager::CurrentSceneType;
  SceneControlManager::CurrentSceneType = SceneType::MapTool;
  hud->SetActiveButtonAdBooster(true);
  EXPECT_FALSE(button->ActiveSelf());
  SceneControlManager::CurrentSceneType = scene;
}

// A watched advert takes the offer away for good, is reported with where it
// was watched, and turns one chip into the line bomb the button showed.
TEST_F(HudTest, AWatchedAdvertBoosterIsReportedAndPlacesTheBombItShowed) {
  engine::GameObject* button = hud->ObjButtonAdBooster.Get();
  ASSERT_TRUE(button->ActiveSelf());
  // Read before the tap, by the same rule as the button's icon, so the bomb placed on the board is
  // compared with the one that was offered.
  const ChipType bomb = hud->adBoosterBuff == 3 ? ChipType::HBomb : ChipType::VBomb;
  game->isTurnResultEnd = true;
  Slot::isFirstJellyComplete = true;
  adtest::Ready();
  adtest::NextVideo(true);
  // Clears events sent during set-up, so that the single event expected below can only come from
  // watching the advert.
  tests::ClearAppEvents();
  engine::Engine::StepFrames(30);  // the button's punch has settled
  popuptest::Tap(button);
  EXPECT_FALSE(button->ActiveSelf());
  ASSERT_EQ(tests::AppEvents().size(), 1u);
  EXPECT_EQ(tests::AppEvents()[0].name, "REWARD_AD_WATCHING_COMPLETED_SIMPLE");
  EXPECT_EQ(tests::Param(tests::AppEvents()[0], "ACCESSED_BY"), "Game Start HV Booster");
  engine::Engine::StepFrames(100);  // 0.6 s, the idle wait and the placing
  // The board starts with plain chips only, so one bomb of this type over its 3 by 2 cells is the
  // one the advert placed; two would mean the reward was given twice.
  int bombs = 0;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y)
      if (const Chip* chip = ChipAt(x, y); chip != nullptr && chip->chipType == bomb) ++bombs;
  EXPECT_EQ(bombs, 1);
  EXPECT_TRUE(game->isTurnResultEnd);
  // After a watched advert, a request to show the button again is refused, unlike after a plain
  // hide.
  hud->SetActiveButtonAdBooster(true);
  EXPECT_FALSE(button->ActiveSelf());
}

// The stock of two boosters and the one whose button should beat for it.
struct ShakeCase {
  const char* name;
  int candyPacks, hBombs;
  BoosterType shaken;
};

class HudShakeTest : public HudTest, public testing::WithParamInterface<ShakeCase> {};

// When moves run low one booster button beats: the candy pack if there is one, else the line bomb,
// else the hammer even with none in stock. The first case holds both a candy pack and a line bomb
// to fix that order.
TEST_P(HudShakeTest, OneBoosterBeatsWhenFewMovesAreLeft) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  auto& stock = profile->BoosterCount;
  stock[static_cast<size_t>(BoosterType::CandyPack)] = GetParam().candyPacks;
  stock[static_cast<size_t>(BoosterType::HBomb)] = GetParam().hBombs;
  stock[static_cast<size_t>(BoosterType::VBomb)] = 0;
  stock[static_cast<size_t>(BoosterType::Hammer)] = 0;
  game->SetMoveCount(6);
  engine::Engine::StepFrames(5);
  EXPECT_FALSE(layout->playedShakeBooster);
  // Six moves started nothing; five is the first count that does.
  game->SetMoveCount(5);
  engine::Engine::StepFrames(20);  // 0.4 s into the beat
  EXPECT_TRUE(UIManager::Instance()->shakeSelectedBooster);
  for (size_t i = 0; i < layout->boosterUI.size(); ++i) {
    SCOPED_TRACE(i);
    // Button i stands for the booster at index i of the profile's enabled list. Each button is
    // checked, so a second one beating at the same time fails too.
    const bool shaken = profile->enableBoosterIndexes[i] == GetParam().shaken;
    EXPECT_EQ(layout->boosterUI[i].Get()->LocalScale().x > 1.01f, shaken);
  }
  // Play stops: the beat ends, and it never comes back for this layout.
  game->isPlaying = false;
  engine::Engine::Step();
  EXPECT_FALSE(UIManager::Instance()->shakeSelectedBooster);
  game->isPlaying = true;
  // Four seconds with play running again and five moves left, the same state that started the beat
  // before, show that it runs once per layout.
  engine::Engine::StepFrames(200);
  EXPECT_FALSE(UIManager::Instance()->shakeSelectedBooster);
}

INSTANTIATE_TEST_SUITE_P(Shakes, HudShakeTest,
                         testing::Values(ShakeCase{"candy_pack_in_stock", 2, 1, BoosterType::CandyPack},
                                         ShakeCase{"line_bomb_in_stock", 0, 1, BoosterType::HBomb},
                                         ShakeCase{"nothing_in_stock_shakes_the_hammer", 0, 0, BoosterType::Hammer}),
                         [](const testing::TestParamInfo<ShakeCase>& p) { return std::string(p.param.name); });

TEST_F(HudTest, GoalIconPositionFallsBackToTheRowThenToZero) {
  InGameUICollectBlock* red = Widget(CollectBlockType::NormalRed);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(layout->GetCollectObjectPosition(CollectBlockType::NormalRed),
            red->ImageTarget.Get()->gameObject()->Position());
  // A kind the level never had as a goal uses the row's position.
  EXPECT_EQ(layout->GetCollectObjectPosition(CollectBlockType::Crow), layout->ObjCollectParent.Get()->Position());
  // A goal whose widget was destroyed gives zero even though the row still stands, unlike a kind
  // that had no widget at all. Once the row is gone too, that second kind gives zero as well.
  engine::GameObject::Destroy(red->gameObject());
  engine::Engine::Step();
  EXPECT_EQ(layout->GetCollectObjectPosition(CollectBlockType::NormalRed), engine::Vec3{});
  engine::GameObject::Destroy(layout->ObjCollectParent.Get());
  engine::Engine::Step();
  EXPECT_EQ(layout->GetCollectObjectPosition(CollectBlockType::Crow), engine::Vec3{});
}

// A collected piece flies on the effect camera to where its goal's icon
// shows; a kind without a widget flies to the goal row.
TEST_F(HudTest, CollectedPiecesFlyOntoTheirGoalIcons) {
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_NE(game->UIGameCamera, nullptr);
  const engine::Camera* effects = game->GameEffectCamera;
  ASSERT_NE(effects, nullptr);
  // Pairs each kind with the object on whose middle its pieces must land.
  struct Case {
    CollectBlockType kind;
    engine::GameObject* on;
  };
  const Case cases[] = {
      {CollectBlockType::NormalRed, Widget(CollectBlockType::NormalRed)->ImageTarget.Get()->gameObject()},
      {CollectBlockType::Jelly, Widget(CollectBlockType::Jelly)->ImageTarget.Get()->gameObject()},
      {CollectBlockType::Crow, layout->ObjCollectParent.Get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const engine::Vec3 target = hud->GetCollectObjectGameCameraPosition(c.kind);
    EXPECT_EQ(target.z, 0);
    const engine::Rect icon = engine::RectTransform::Of(c.on)->ScreenRect();
    // The target is a world point for the effect camera. Projecting it back through that camera
    // must give the middle of the icon's screen rectangle, to within half a pixel.
    const engine::Vec3 seen = effects->WorldToScreenPoint(target);
    EXPECT_NEAR(seen.x, icon.x + icon.width / 2, 0.5f);
    EXPECT_NEAR(seen.y, icon.y + icon.height / 2, 0.5f);
  }
  // The board's camera and the HUD's are the same here; moving the effect
  // camera must not move where pieces land on screen.
  game->GameEffectCamera->gameObject()->SetPosition({40, -30, -10});
  const engine::Rect red =
      engine::RectTransform::Of(Widget(CollectBlockType::NormalRed)->ImageTarget.Get()->gameObject())->ScreenRect();
  // The target is asked for again after the camera has moved. The world point changes with the
  // camera while the pixel it lands on stays the same, so a caller must not keep an old one.
  const engine::Vec3 seen = effects->WorldToScreenPoint(hud->GetCollectObjectGameCameraPosition(CollectBlockType::NormalRed));
  EXPECT_NEAR(seen.x, red.x + red.width / 2, 0.5f);
  EXPECT_NEAR(seen.y, red.y + red.height / 2, 0.5f);
}

// A thrown red piece flies straight at its goal's icon, fading out on the
// last stretch, and counts the goal down when it lands.
TEST_F(HudTest, AThrownGoalPieceHeadsForItsIcon) {
  engine::Canvas::ForceUpdateCanvases();
  // The icon's middle on screen, as the effect camera sees it.
  const engine::Rect icon =
      engine::RectTransform::Of(Widget(CollectBlockType::NormalRed)->ImageTarget.Get()->gameObject())->ScreenRect();
  const engine::Vec3 target =
      game->GameEffectCamera->ScreenToWorldPoint({icon.x + icon.width / 2, icon.y + icon.height / 2, 0});
  const engine::Vec3 start{-200, -300, 0};
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  piece->SetPosition(start);
  // Landing destroys the piece, so it is watched through a weak reference that then turns null;
  // the raw pointer must not be used after the throw.
  const engine::WeakRef<engine::GameObject> live(piece);
  // The level's red goal of five, as its session sets it.
  const auto red = static_cast<size_t>(CollectBlockType::NormalRed);
  game->countOfEachTargetCount[red] = game->countOfEachTargetCountPreValue[red] = 5;
  game->PrevThrowCollectItem(CollectBlockType::NormalRed);
  game->ThrowCollectItem(piece, CollectBlockType::NormalRed, 0, std::nullopt);
  engine::Vec3 last = start;
  // The position is read before each step because it is gone once the piece lands. The limit of
  // 200 frames, 4 s, keeps a piece that never lands from hanging the test.
  for (int frame = 0; frame < 200 && live.Get() != nullptr; ++frame) {
    last = live.Get()->Position();
    engine::Engine::Step();
  }
  ASSERT_EQ(live.Get(), nullptr);
  const engine::Vec3 path = target - start, went = last - start;
  // How far along the straight path the piece was last seen: 0 is the start and 1 the icon. That
  // sighting is from before the landing frame, so it may fall short of 1.
  const float along = (went.x * path.x + went.y * path.y) / (path.x * path.x + path.y * path.y);
  EXPECT_GT(along, 0.75f);
  // The cross product is the sideways distance times the path's length. Against a thousandth of
  // the length squared, it allows the piece to stray by a thousandth of the path: 1 unit on a path
  // of 1,000.
  EXPECT_NEAR(went.x * path.y - went.y * path.x, 0, 1e-3f * (path.x * path.x + path.y * path.y));
  EXPECT_EQ(Widget(CollectBlockType::NormalRed)->TextTargetCount.Get()->text, "4");
}

TEST_F(HudTest, BoardSitsHalfwayBetweenTheLayoutsAnchors) {
  engine::Canvas::ForceUpdateCanvases();
  const engine::Vec3 top = layout->AnchorBoardPositionTop.Get()->Position();
  const engine::Vec3 bottom = layout->AnchorBoardPositionBottom.Get()->Position();
  const engine::Vec3 at = hud->GetBoardPosition();
  EXPECT_FLOAT_EQ(at.x, top.x);
  EXPECT_FLOAT_EQ(at.y, (top.y + bottom.y) / 2);
  // The anchors' own depth is dropped, so the board stays on the plane z = 0.
  EXPECT_EQ(at.z, 0);
  // Where the level scene lays its board.
  EXPECT_NEAR(at.y, kHudPosition.y, 0.5f);
  EXPECT_NEAR(at.x, kHudPosition.x, 0.5f);
}

TEST_F(HudTest, SkippingTheEndBonusFillsTheGaugesWithTheFinalScoreAtOnce) {
  game->isBonusTime = true;
  game->remainMoveCount = 1;
  // A score of 50 is below the first star at 100, so the full gauges seen after the skip cannot be
  // left over from this count.
  hud->SetTargetScore(50);
  engine::Engine::StepFrames(20);
  ASSERT_FALSE(layout->FullStarEffects[0].Get()->ActiveSelf());
  game->SkipGameEndBonus();
  // The same frame: no count runs first.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(layout->starGauges[i].Get()->Value(), layout->starGauges[i].Get()->MaxValue());
    EXPECT_TRUE(layout->FullStarEffects[i].Get()->ActiveSelf());
  }
  EXPECT_EQ(game->StarPoint, 3);
}

TEST_F(HudTest, ALayoutThatShowsAnotherLevelSlidesItsBarBackIn) {
  engine::RectTransform* bar = layout->TweenValueBoosterButton.Get();
  ASSERT_NE(bar, nullptr);
  // 0.8 s of delay and 0.6 s of slide.
  constexpr int kSlideFrames = 75;
  hud->ShowUITween();
  // Delay and slide together take 1.4 s or 70 frames, so 75 leave five to spare.
  engine::Engine::StepFrames(kSlideFrames);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, -320);
  // The level is won: the bar goes out.
  hud->HideUITween();
  engine::Engine::StepFrames(25);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, 320);
  // The next level on the same HUD: the bar comes back to where it is shown.
  hud->Reset(0, 20, {100, 200, 300}, {MapDataCollectBlock{"N2", 4}}, 8);
  hud->ShowUITween();
  engine::Engine::StepFrames(kSlideFrames);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, -320);
  // A second show without a hide between leaves it there.
  hud->ShowUITween();
  engine::Engine::StepFrames(kSlideFrames);
  // The slide must end at a fixed place and not move by a fixed distance: from -320, another shift
  // of 640 to the left would put the bar at -960.
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, -320);
}

TEST_F(HudTest, TheBoosterGuideStartsHiddenWithEveryBarButtonRegistered) {
  InGameUIBoosterUsingGuide* guide = layout->boosterUsingGuide.Get();
  ASSERT_NE(guide, nullptr);
  // The guide is hidden from the start, yet its buttons must be registered already, one for each
  // button on the bar and each enabled booster.
  EXPECT_FALSE(guide->gameObject()->ActiveSelf());
  EXPECT_TRUE(guide->registComplete);
  EXPECT_EQ(guide->boosterButtons.size(), layout->boosterUI.size());
  EXPECT_EQ(guide->boosterButtons.size(), PlayerDataManager::Instance()->enableBoosterIndexes.size());
}

// The mask picture's alpha at column x, row y counted from the bottom.
int MaskAlpha(const std::string& sprite, int x, int y) {
  const engine::SpriteImage& image = engine::SpriteSet::Get(sprite);
  // Pixels are stored from the top row down, so the row is flipped: in a picture 1280 high, y = 0
  // is stored row 1279. The fourth byte of a pixel is its alpha, 0 where the mask is open and 255
  // where it covers.
  return image.Pixel(static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) +
                     static_cast<size_t>(x))[3];
}

// Fixture for tests that build mask pictures or change the screen size.
class HudMaskTest : public HudTest {
 protected:
  // The screen size is shared by all tests, so it goes back to the design size even when a check
  // in the test failed.
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    HudTest::TearDown();
  }
  // The board's centre in screen pixels: the main camera shows 1280 world units
  // on a 1280-pixel-high screen, centred on the origin.
  engine::Vec2 BoardPixel() const {
    // The world's origin maps to pixel (360, 640) on a 720 by 1280 screen. Only x follows the
    // current width; the 640 is half of a fixed height, so this holds only while the screen is
    // 1280 high.
    const engine::Vec3 at = board->slotGroup.Get()->Position();
    return {at.x + static_cast<float>(engine::Screen::Width()) / 2, at.y + 640};
  }
};

TEST_F(HudMaskTest, TheDiggingMaskOpensAWindowAroundTheBoard) {
  ASSERT_NE(board->slotGroup.Get(), nullptr);
  const std::string sprite = hud->InitGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Digging);
  EXPECT_EQ(UIManager::Instance()->spriteBGMaskPortrait, sprite);
  const engine::SpriteImage& image = engine::SpriteSet::Get(sprite);
  EXPECT_EQ(image.width, 720);
  EXPECT_EQ(image.height, 1280);
  const engine::Vec2 c = BoardPixel();
  // Truncating to whole pixels can shift the centre by up to one, so the points below keep a pixel
  // or more away from each edge of the window and do not test the edge itself.
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  // 312 units each way, one short at the top and the right.
  EXPECT_EQ(MaskAlpha(sprite, cx, cy), 0);
  EXPECT_EQ(MaskAlpha(sprite, cx - 311, cy - 311), 0);
  EXPECT_EQ(MaskAlpha(sprite, cx + 310, cy + 310), 0);
  EXPECT_EQ(MaskAlpha(sprite, cx - 314, cy), 255);
  EXPECT_EQ(MaskAlpha(sprite, cx + 313, cy), 255);
  EXPECT_EQ(MaskAlpha(sprite, cx, cy + 313), 255);
  EXPECT_EQ(MaskAlpha(sprite, cx, cy - 314), 255);
}

TEST_F(HudMaskTest, TheRoadMaskIsTheAnchorBandOnATallScreenAndASquareOnAWideOne) {
  engine::Canvas::ForceUpdateCanvases();
  const std::string tall = hud->InitGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Pennivale);
  const int top = static_cast<int>(layout->AnchorBoardPositionTop.Get()->Position().y + 640);
  const int bottom = static_cast<int>(layout->AnchorBoardPositionBottom.Get()->Position().y + 640);
  // The points tested inside and outside the band need one of real height; anchors that had not
  // been laid out would otherwise make the checks meaningless.
  ASSERT_GT(top, bottom + 100);
  // The left edge, the middle and the right edge: the band must run across the full width.
  for (int x : {0, 360, 719}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(MaskAlpha(tall, x, (top + bottom) / 2), 0);
    EXPECT_EQ(MaskAlpha(tall, x, bottom + 2), 0);
    EXPECT_EQ(MaskAlpha(tall, x, top - 2), 0);
    EXPECT_EQ(MaskAlpha(tall, x, top + 3), 255);
    EXPECT_EQ(MaskAlpha(tall, x, bottom - 3), 255);
  }
  // Wide: a square of the screen's height about the board's x, top to bottom.
  engine::Screen::SetSize(1280, 720);
  const std::string wide = hud->InitGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Pennivale);
  EXPECT_NE(wide, tall);
  // Only the held picture is kept.
  EXPECT_FALSE(engine::SpriteSet::Has(tall));
  EXPECT_TRUE(engine::SpriteSet::Has(wide));
  const engine::Camera* main = engine::Camera::Main();
  const float e = main->WorldToViewportPoint(board->slotGroup.Get()->Position()).x;
  // The square takes 720/1280 = 0.5625 of the width. With the board in the middle, e is 0.5 and
  // the left edge is 0.4375 / 2 * 1280 = pixel 280, so the window runs to about 1000. A board off
  // centre shifts it by the same share of the width.
  const int left = static_cast<int>(((1 - 720.0f / 1280) * 0.5f - (0.5f - e)) * 1280);
  for (int y : {0, 360, 719}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(MaskAlpha(wide, left + 2, y), 0);
    EXPECT_EQ(MaskAlpha(wide, left + 718, y), 0);
    EXPECT_EQ(MaskAlpha(wide, left - 3, y), 255);
    EXPECT_EQ(MaskAlpha(wide, left + 723, y), 255);
  }
}

TEST_F(HudMaskTest, MaskingShowsTheHeldPictureOverTheBackgroundAndHidesAgain) {
  engine::GameObject* layer = hud->ObjBGMask.Get();
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->ActiveSelf());
  UIManager* ui = UIManager::Instance();
  // The steps below depend on nothing being held yet: a picture already there would be reused and
  // none would be built.
  ASSERT_TRUE(ui->spriteBGMaskPortrait.empty());
  // A value unlike the default design screen's 1, so that finding it on the mask's scaler shows it
  // was copied from the background's.
  hud->BGCanvasScaler.Get()->matchWidthOrHeight = 0.75f;
  // Nothing held: one of the asked kind is built.
  hud->EnableGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Digging);
  const std::string built = ui->spriteBGMaskPortrait;
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(layer->ActiveSelf());
  EXPECT_EQ(hud->ImageBGMask.Get()->sprite, built);
  EXPECT_EQ(hud->ImageGameMaskBG.Get()->sprite, hud->ImageGameBG.Get()->sprite);
  EXPECT_FLOAT_EQ(hud->BGMaskCanvasScaler.Get()->matchWidthOrHeight, 0.75f);
  hud->DisableGameCameraMasking();
  EXPECT_FALSE(layer->ActiveSelf());
  EXPECT_EQ(hud->ImageGameMaskBG.Get()->sprite, "");
  // A held picture serves whatever its kind; the picture outlives the HUD.
  hud->EnableGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Pennivale);
  // The other kind is asked for, but the held digging mask is shown and no new one is built. Code
  // that needs a different kind must call InitGameCameraMasking itself.
  EXPECT_EQ(ui->spriteBGMaskPortrait, built);
  EXPECT_EQ(hud->ImageBGMask.Get()->sprite, built);
  // The picture's name is held by the UI manager and not by the HUD, so the next HUD can use it
  // again.
  engine::GameObject::Destroy(hud->gameObject());
  engine::Engine::Step();
  EXPECT_EQ(UIManager::Instance()->spriteBGMaskPortrait, built);
}

struct ScalerCase {
  int width, height;
  float match;
};

class HudScalerTest : public HudMaskTest, public testing::WithParamInterface<ScalerCase> {};

TEST_P(HudScalerTest, BackgroundMatchGrowsWithTheScreensHeightOverWidth) {
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  hud->SetBGCanvasScalar();
  EXPECT_NEAR(hud->BGCanvasScaler.Get()->matchWidthOrHeight, GetParam().match, 1e-5f);
}

// The expected values are height over width divided by 1.5, with a ceiling of 1: 720/1280 is
// 0.5625 and gives 0.375, a square gives 0.6667, and 1280/720 would give 1.19 and is held at 1.
INSTANTIATE_TEST_SUITE_P(Screens, HudScalerTest,
                         testing::Values(ScalerCase{720, 1280, 1.0f}, ScalerCase{1280, 720, 0.375f},
                                         ScalerCase{800, 1000, 0.8333333f}, ScalerCase{1000, 1000, 0.6666667f}));

TEST_F(HudTest, TheLandscapeLayoutSlidesItsMainPanelInAndScalesALoneGoal) {
  using engine::GameObject;
  // A landscape layout put together by hand with only the parts this test touches: the goal row,
  // the main panel and the board anchor.
  GameObject* go = GameObject::Create("Landscape");
  engine::RectTransform::Of(go);
  auto* land = go->AddComponent<InGameUIOrientationLandscape>();
  EXPECT_EQ(land->orientationType, OrientationType::Landscape);
  GameObject* row = GameObject::Create("Row", go);
  land->ObjCollectParent = row;
  // Called by the layout for each goal with the row as parent; the object it returns must carry
  // the goal widget component.
  land->collectTemplate = [](GameObject* parent) {
    GameObject* goal = GameObject::Create("Goal", parent);
    goal->AddComponent<InGameUICollectBlock>();
    return goal;
  };
  GameObject* panel = GameObject::Create("MainInfo", go);
  engine::RectTransform* main = engine::RectTransform::Of(panel);
  // The panel's resting place. The slide has to end exactly here, so it must be remembered before
  // the panel is moved to its start.
  main->SetAnchoredPosition({150, 20});
  land->TweenValueMainInfo = main;
  GameObject* anchor = GameObject::Create("AnchorBoardPosition");
  anchor->SetPosition({12, 34, 5});
  land->AnchorBoardPosition = anchor;

  // Two goals keep the row's size; a lone one fills the side panel.
  land->Reset({MapDataCollectBlock{"N1", 5}, MapDataCollectBlock{"N2", 4}}, {100, 200, 300}, 3);
  EXPECT_FLOAT_EQ(row->LocalScale().x, 1.0f);
  land->Reset({MapDataCollectBlock{"N1", 5}}, {100, 200, 300}, 3);
  EXPECT_EQ(row->LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
  // The portrait layout never scales its row.
  layout->Reset({MapDataCollectBlock{"N1", 5}}, {100, 200, 300}, 3);
  EXPECT_FLOAT_EQ(layout->ObjCollectParent.Get()->LocalScale().x, 1.0f);

  land->ShowUITween();
  // Checked before any frame runs: the panel jumps to its start inside the call, so it is not
  // drawn at rest first.
  EXPECT_FLOAT_EQ(main->AnchoredPosition().x, -400);
  engine::Engine::StepFrames(75);
  EXPECT_EQ(main->AnchoredPosition(), (engine::Vec2{150, 20}));
  EXPECT_TRUE(land->IsInit);
  EXPECT_EQ(land->orientationType, OrientationType::Landscape);
  EXPECT_EQ(land->GetBoardPosition(), (engine::Vec3{12, 34, 0}));
  // With no anchor set, the layout answers zero and does not fail.
  land->AnchorBoardPosition = nullptr;
  EXPECT_EQ(land->GetBoardPosition(), engine::Vec3{});
}

TEST_F(HudTest, AfterATurnTheLayoutShowsAndTheBoardMovesToIt) {
  engine::GameObject* group = board->slotGroup.Get();
  ASSERT_NE(group, nullptr);
  // A place the layout would not choose, so the board has to be moved for the last check to pass.
  group->SetPosition({200, 300, 0});
  // Pretends the HUD was in landscape, so that the routine has a real change to portrait to carry
  // out.
  hud->isPortrait = false;
  hud->StartRoutine(hud->waitChangedOrientation(true));
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(hud->IsOrientationPortrait());
  EXPECT_EQ(group->Position(), hud->GetBoardPosition());
}

}  // namespace
