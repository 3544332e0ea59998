// The goal banner: its slide-in, hold and slide-out in frames of simulated
// time, the close requests that cut it short, its extra-moves offer and its
// goal icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/BoardCodeTable.h"
#include "level/MapData.h"
#include "board/pieces/PieceSprites.h"
#include "data/PlayerDataManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteSet.h"
#include "foundation/SoundSFX.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupGameMessageStart.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "support/AppEventLog.h"
#include "support/RecordedSounds.h"

using engine::GameObject;
using popuptest::FindDeep;

namespace {

// One frame is 0.02 s; the times in the tables below are turned into frame numbers with this.
constexpr int kFramesPerSecond = 50;

// Opens the banner over a minimal level, with no board behind it. The schedule test also calls
// SetUp in its loop, so it must be able to run again after an engine reset.
class PopupGameMessageTest : public EngineTest {
 protected:
  PlayerDataManager* profile = nullptr;
  // Counts the calls of the close action, so that a second call shows up as well as a missing one.
  int closed = 0;

  void SetUp() override {
    EngineTest::SetUp();
    // The screen size is changed by one of the tests, so each starts from the design size.
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    PieceSprites::Register();
    popuptest::EnsureEventSystem();
    profile = PlayerDataManager::Instance();
    PopupManager::Instance();
    // The banner runs its close action only in the game scene, so the tests that count closes
    // depend on this value.
    SceneControlManager::CurrentSceneType = SceneType::Game;
    // A new map for each test, so that goals set by one do not show up in another.
    MapData::main = std::make_unique<MapData>();
    MapData::main->gid = 5;
    engine::Engine::Step();
  }

  // As the level's start opens it.
  PopupGameMessageStart* OpenBanner() {
    return dynamic_cast<PopupGameMessageStart*>(
        PopupManager::Instance()->Open(PopupType::PopupGameMessageStart, true, [this] { ++closed; }));
  }
  static bool Open() { return popuptest::Find(PopupType::PopupGameMessageStart) != nullptr; }
  // A player stuck on a late level who never paid.
  void StuckOnLevel(int gid) {
    // Sets all the conditions of the extra-moves offer except the level itself: the level played
    // is the player's current one, it was failed once, and nothing was ever paid. The offer
    // appears only if gid is high enough; 300 is, 299 is not.
    MapData::main->gid = gid;
    profile->CurrentLevelNo = gid;
    profile->lastLevelStreakFailCount = 1;
    profile->PayCount = 0;
  }
};

TEST_F(PopupGameMessageTest, ClosesOnItsScheduleAndCloseRequestsCutOnlyTheHold) {
  enum class Act { None, TapPanel, TakeOffer };
  // The times fit together. A tap at 3.5 s closes at 4.9 s, so the slide-out and what follows take
  // 1.4 s. Without a tap the hold therefore ends at 6.2 - 1.4 = 4.8 s and, being 2 s long, begins
  // at 2.8 s. With the offer it lasts 4 s, which moves the close to 8.2 s. That puts the tap at
  // 1.5 s in the slide-in and the one at 5.5 s in the slide-out.
  struct Case {
    const char* name;
    bool offer;
    Act act;
    double actAt;    // seconds after the opening
    double closeAt;  // seconds after the opening
  } cases[] = {
      {"fade, slide-in, hold, slide-out", false, Act::None, 0, 6.2},
      {"with the offer the hold is longer", true, Act::None, 0, 8.2},
      {"a tap during the slide-in changes nothing", false, Act::TapPanel, 1.5, 6.2},
      {"a tap in the hold starts the slide-out", false, Act::TapPanel, 3.5, 4.9},
      {"a tap during the slide-out changes nothing", false, Act::TapPanel, 5.5, 6.2},
      {"the advert's reward in the hold starts the slide-out", true, Act::TakeOffer, 3.5, 4.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine and profile, since an offer case leaves a stuck player behind.
    // The counter belongs to the fixture and is not touched by SetUp, so it is cleared separately.
    engine::Engine::Reset();
    SetUp();
    closed = 0;
    if (c.offer) StuckOnLevel(300);
    adtest::NextVideo(true);
    PopupGameMessageStart* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    const int actFrame = static_cast<int>(c.actAt * kFramesPerSecond);
    // One frame short of the target, because the tap itself takes a frame. A tap at 3.5 s thus
    // steps 174 frames and lands on frame 175.
    engine::Engine::StepFrames(c.act == Act::None ? 0 : actFrame - 1);
    if (c.act != Act::None) {
      GameObject* target = FindDeep(banner->gameObject(), c.act == Act::TapPanel ? "ButtonClose" : "ButtonAddMoveByAD");
      ASSERT_NE(target, nullptr);
      popuptest::Tap(target);  // one frame
    }
    const int closeFrame = static_cast<int>(c.closeAt * kFramesPerSecond + 0.5);
    const int stepped = c.act == Act::None ? 0 : actFrame;
    // Stops two frames before the expected close. For a close at 6.2 s after a tap at 1.5 s this
    // is 310 - 2 - 75 = 233 more frames.
    engine::Engine::StepFrames(closeFrame - 2 - stepped);
    EXPECT_TRUE(Open());
    EXPECT_EQ(closed, 0);
    // Each wait ends at the frame after its time is up.
    engine::Engine::StepFrames(6);
    EXPECT_FALSE(Open());
    EXPECT_EQ(closed, 1);  // once
    // A tap and a reward in the hold have the same timing, so this flag is what tells them apart.
    EXPECT_EQ(PopupGameMessageStart::GetMoveCountByAD, c.act == Act::TakeOffer);
  }
}

// Only an advert watched to its reward gives the moves, and it is reported
// with where it was watched.
TEST_F(PopupGameMessageTest, TheExtraMovesRewardIsReportedAsThePreMoveBooster) {
  for (bool earned : {false, true}) {
    SCOPED_TRACE(earned);
    // The banner of the round before is still in its hold, so it is closed first; otherwise the
    // search for the button could find the old one.
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    StuckOnLevel(300);
    adtest::NextVideo(earned);
    tests::ClearAppEvents();
    PopupGameMessageStart* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    // Three seconds lie just inside the hold, which begins at about 2.8 s, so the button can take
    // effect.
    engine::Engine::StepFrames(3 * kFramesPerSecond);  // in the hold
    popuptest::Tap(FindDeep(banner->gameObject(), "ButtonAddMoveByAD"));
    EXPECT_EQ(PopupGameMessageStart::GetMoveCountByAD, earned);
    ASSERT_EQ(tests::AppEvents().size(), earned ? 1u : 0u);
    // Without a reward the event list is empty, and the checks below would read past its end.
    if (!earned) continue;
    EXPECT_EQ(tests::AppEvents()[0].name, "REWARD_AD_WATCHING_COMPLETED_SIMPLE");
    EXPECT_EQ(tests::Param(tests::AppEvents()[0], "ACCESSED_BY"), "PreMoveBooster");
  }
}

TEST_F(PopupGameMessageTest, OutsideTheGameItsEndRunsNoCloseAction) {
  SceneControlManager::CurrentSceneType = SceneType::Lobby;
  ASSERT_NE(OpenBanner(), nullptr);
  // The same last frame as in the schedule test, 310 + 4, so the banner has had its full time. It
  // closes as usual, but the action passed at opening is not called.
  engine::Engine::StepFrames(static_cast<int>(6.2 * kFramesPerSecond) + 4);
  EXPECT_FALSE(Open());
  EXPECT_EQ(closed, 0);
}

TEST_F(PopupGameMessageTest, TheExtraMovesOfferIsForAStuckLateLevelOfAPlayerWhoNeverPaid) {
  struct Case {
    const char* name;
    int gid, current, failStreak, payCount;
    // Each refused row breaks one condition of the first. In the last, the player is already on
    // 301 while playing 300, so the level no longer counts as the one they are stuck on.
    bool offered;
  } cases[] = {
      {"level 300 after a fail", 300, 300, 1, 0, true},
      {"level 299", 299, 299, 1, 0, false},
      {"no fail yet", 300, 300, 0, 0, false},
      {"a paying player", 300, 300, 1, 1, false},
      {"an older level replayed", 300, 301, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    MapData::main->gid = c.gid;
    profile->CurrentLevelNo = c.current;
    profile->lastLevelStreakFailCount = c.failStreak;
    profile->PayCount = c.payCount;
    PopupGameMessageStart* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    engine::Engine::Step();
    EXPECT_EQ(banner->ObjAddMoveCountByAD.Get()->ActiveSelf(), c.offered);
    // These two seconds of extra hold are the difference between the closing times 6.2 and 8.2 in
    // the schedule test.
    EXPECT_FLOAT_EQ(banner->tweenValueShowingTime, c.offered ? 4.0f : 2.0f);
  }
}

TEST_F(PopupGameMessageTest, StartsBelowTheScreenAndFitsItsPanelToTheScreenShape) {
  struct Case {
    int width, height;
    float fromY;
    float left, right;
  } cases[] = {
      {1080, 1920, -1260, -100, 100},
      {720, 1281, -940, -100, 100},
      {1920, 1080, -840, 128, -128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    // The size is changed before the banner opens, so that the start height and the panel are
    // worked out for the new shape.
    engine::Screen::SetSize(c.width, c.height);
    PopupGameMessageStart* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(banner->fromY, c.fromY);
    EXPECT_FLOAT_EQ(banner->ObjectMainView.Get()->LocalPosition().y, c.fromY);  // still waiting for the veil
    engine::RectTransform* bg = banner->BGRectTransform.Get();
    EXPECT_FLOAT_EQ(bg->OffsetMin().x, c.left);
    EXPECT_FLOAT_EQ(bg->OffsetMax().x, c.right);
  }
}

TEST_F(PopupGameMessageTest, ShowsOneIconPerGoalAndNoPictureForAnUnknownGoal) {
  MapData::main->collectBlocks[0] = {"N1", 10};
  MapData::main->collectBlocks[1] = {"O1", 4};
  MapData::main->collectBlocks[2] = {"Q9", 2};  // no such goal
  PopupGameMessageStart* banner = OpenBanner();
  ASSERT_NE(banner, nullptr);
  engine::Engine::Step();
  GameObject* list = banner->TargetList.Get();
  ASSERT_NE(list, nullptr);
  std::vector<std::string> sprites;
  // The icons stand in the order of the goals. The unknown one still gets its own icon, so the
  // list has three children and the known goals keep their places.
  for (size_t i = 0; i < list->ChildCount(); ++i)
    sprites.push_back(list->Child(i)->GetComponent<CollectBlockOnlyIcon>()->ImageTarget->sprite);
  EXPECT_EQ(sprites, (std::vector<std::string>{"goal/red", "goal/jail", ""}));
}

TEST_F(PopupGameMessageTest, EveryGoalKindHasAPicture) {
  // Running up to Max means that a newly added goal kind is checked without a change here, and
  // fails until it has a picture.
  for (int i = 0; i < static_cast<int>(CollectBlockType::Max); ++i) {
    const auto type = static_cast<CollectBlockType>(i);
    SCOPED_TRACE(i);
    const std::vector<std::string>& codes = BoardCodeTable::GoalCodes(type);
    if (codes.empty()) continue;  // the road is no collect goal
    // The picture is looked up by the icon path plus the first of the kind's codes, which is why
    // kinds without a code are skipped above.
    const auto sprite = CollectBlockOnlyIcon::LoadSprite(PopupGameMessageStart::kIconPath + codes.front());
    ASSERT_TRUE(sprite.has_value());
    // Finding a name is not enough: the sprite must also be in the set that SetUp registers, or
    // the icon would name a picture that cannot be drawn.
    EXPECT_TRUE(engine::SpriteSet::Has(*sprite)) << *sprite;
  }
}

TEST_F(PopupGameMessageTest, SlidesInAndOutWithItsOwnSoundsOnly) {
  // The recorder is created before the banner opens, so that a sound played at the opening itself
  // would be caught.
  RecordedSounds sounds;
  const std::string show = RecordedSounds::Clip(SFXIndex::SlidePopupShow);
  const std::string hide = RecordedSounds::Clip(SFXIndex::SlidePopupHide);
  ASSERT_NE(OpenBanner(), nullptr);
  // At each moment: the clips played so far.
  const struct {
    double at;
    std::vector<std::string> played;
  } moments[] = {
      {0.7, {}},             // waiting for the veil; no zoom sound of a popup
      {0.9, {show}},         // sliding in
      {4.9, {show}},         // sliding out
      {5.25, {show, hide}},  // a quarter into the slide-out
  };
  int frame = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.at);
    const int to = static_cast<int>(m.at * kFramesPerSecond);
    // Steps only the difference to the previous moment: 0.7 s and 0.9 s are frames 35 and 45, so
    // the second round steps 10. The rows must therefore stay in ascending order.
    engine::Engine::StepFrames(to - frame);
    frame = to;
    // The whole list is compared, so any sound besides the two slides fails, as does one that
    // repeats.
    EXPECT_EQ(sounds.Played(), m.played);
  }
}

}  // namespace
