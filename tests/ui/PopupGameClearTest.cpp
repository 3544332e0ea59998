// The level clear popup as the won level opens it: the score count-up and
// the stars in frames of simulated time with their sounds, and its next,
// close and next-by-advert paths through taps on its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "data/ServerDataTable.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "ui/PopupCommon.h"
#include "ui/PopupGameClearNew.h"
#include "ResultPopupFixture.h"
#include "support/AppEventLog.h"

using engine::GameObject;
using popuptest::FindDeep;
using popuptest::Press;

namespace {

class PopupGameClearTest : public ResultPopupTest {
 protected:
  // The popup as the level controller opens it after a win.
  PopupGameClearNew* OpenWith(int score, int stars) {
    // Score and stars are set on the game first, because the popup is opened from inside the event
    // call and takes its figures from there.
    game->SetScore(score);
    game->StarPoint = stars;
    game->OnEventCloseBonusLevelClearReward();
    return dynamic_cast<PopupGameClearNew*>(popuptest::Find(PopupType::PopupGameClearNew));
  }

  // Each star slot: "-" off, "E" lighting (its effect over a hidden star),
  // "S" the star alone, "G" the star with its idle glow.
  static std::string Slots(const PopupGameClearNew* popup) {
    std::string out;
    for (const auto& ref : popup->ObjsStar) {
      GameObject* slot = ref.Get();
      // Checked before any lookup in the slot, so the code below can rely on an active object. It
      // also relies on each active slot carrying an Image.
      if (slot == nullptr || !slot->ActiveSelf()) {
        out += '-';
        continue;
      }
      const bool effect = FindDeep(slot, "Flash") != nullptr;
      const bool glow = FindDeep(slot, "Spark") != nullptr;
      // The star is the slot's own image, which can be switched off while the slot stays active;
      // that is how an effect can play over a star not yet seen.
      const bool shown = slot->GetComponent<engine::Image>()->Enabled();
      // The tests are tried in order, so a glowing star is G and a plain one S only when no flash
      // is left. Any other mix, such as a flash over a visible star that has no glow, gives a
      // question mark, which matches no expected string and fails the test.
      out += effect && !shown ? 'E' : glow && shown ? 'G' : shown && !effect ? 'S' : '?';
    }
    return out;
  }

  // The pointer is dereferenced unchecked, so callers first assert that the event was sent.
  static std::string Action(const tests::AppEvent* e) { return tests::Param(*e, "PLAYER_ACTION"); }
};

TEST_F(PopupGameClearTest, CountsTheScoreUpAndLightsTheEarnedStarsInTime) {
  RecordSounds();
  PopupGameClearNew* popup = OpenWith(12345, 2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TextLevel->text, "Level 12");
  const std::string zoom = Clip(SFXIndex::ZoomPopupShow);
  const std::string loop = Clip(SFXIndex::GameClearPopupScoreCountLoop);
  const std::string end = Clip(SFXIndex::GameClearPopupScoreCountEnd);
  const std::string star1 = Clip(SFXIndex::GameClearPopupStar1);
  const std::string star2 = Clip(SFXIndex::GameClearPopupStar2);
  // The moments lie on both sides of each change. The first star is still off at 0.48 s and
  // lighting at 0.52 s, and the second follows about half a second later. Each star's sound comes
  // after its effect has begun: at 0.52 s the first star is lighting, but its clip is not in the
  // list until the row for 0.78 s. The rows must stay in ascending order, because the loop only
  // steps forward.
  const struct {
    double at;
    std::string slots;
    std::vector<std::string> played;
    bool counted;
  } moments[] = {
      {0.1, "---", {zoom, loop}, false},
      {0.48, "---", {zoom, loop}, false},
      {0.52, "E--", {zoom, loop}, false},
      {0.78, "E--", {zoom, loop, star1}, false},
      {1.02, "EE-", {zoom, loop, star1}, false},
      {1.22, "EE-", {zoom, loop, star1}, false},
      {1.4, "EE-", {zoom, loop, star1, star2, end}, true},
      {2.2, "SS-", {zoom, loop, star1, star2, end}, true},
      {2.32, "GG-", {zoom, loop, star1, star2, end}, true},
      {4.0, "GG-", {zoom, loop, star1, star2, end}, true},
  };
  int frame = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.at);
    // The cast cuts off the fraction, so half a frame is added to round to the nearest one.
    // Otherwise a product just under a whole number would lose a frame.
    const int to = static_cast<int>(m.at * kFramesPerSecond + 0.5);
    // Only the frames since the previous moment are stepped. At 50 frames a second the first two
    // moments are frames 5 and 24, so the second round steps 19.
    engine::Engine::StepFrames(to - frame);
    frame = to;
    EXPECT_EQ(Slots(popup), m.slots);
    // The list is cumulative, so a sound played twice or in the wrong order fails at the next
    // moment.
    EXPECT_EQ(audio->Names("play"), m.played);
    // This works in both directions: the final text has to be there once the count is over, and
    // must not be there any earlier.
    EXPECT_EQ(popup->TextScore->text == "12,345", m.counted) << popup->TextScore->text;
  }
  // The loop was stopped, and nothing else.
  engine::AudioBackend::VoiceId loopVoice = 0;
  // The loop's voice is looked up by its clip name, and each stop call is collected. Comparing the
  // whole list shows that exactly one voice was stopped and that it was the loop; a sound left
  // running or a second stop would change the list.
  std::vector<engine::AudioBackend::VoiceId> stopped;
  for (const auto& call : audio->Calls()) {
    if (call.op == "play" && call.name == loop) loopVoice = call.voice;
    if (call.op == "stop") stopped.push_back(call.voice);
  }
  EXPECT_EQ(stopped, std::vector<engine::AudioBackend::VoiceId>{loopVoice});
  // The popup must also let go of its handle on the loop once the sound is stopped.
  EXPECT_FALSE(popup->GameClearLoopSound.has_value());
}

TEST_F(PopupGameClearTest, CountUpEndsOnTheScoreOnItsLastFrame) {
  RecordSounds();
  PopupGameClearNew* popup = OpenWith(12345, 1);
  std::vector<std::string> shown;
  int endFrame = -1;
  // The limit of 80 frames keeps a missing end sound from looping forever; endFrame then stays at
  // -1 and fails the check below.
  for (int frame = 1; frame <= 80 && endFrame < 0; ++frame) {
    engine::Engine::Step();
    shown.push_back(popup->TextScore->text);
    const auto played = audio->Names("play");
    // Taking the last clip is valid from the first frame on, because opening the popup has already
    // played its zoom and loop sounds.
    if (played.back() == Clip(SFXIndex::GameClearPopupScoreCountEnd)) endFrame = frame;
  }
  // 0.8 of the way a second: the score shows after 1.25 s, the end sound a frame later.
  EXPECT_EQ(endFrame, 64);
  ASSERT_GE(shown.size(), 2u);
  // The entries start at frame 1, so with the end sound at frame 64 this one is frame 63, the
  // first past 1.25 s (62.5 frames). The entry before it, frame 62, must still show a lower count,
  // which proves that the final score did not come early.
  EXPECT_EQ(shown[shown.size() - 2], "12,345");
  EXPECT_NE(shown[shown.size() - 3], "12,345");
}

TEST_F(PopupGameClearTest, StarCountsBeyondTheSlotsAndAZeroScore) {
  // There are three slots, so 5 stars light the same three as 3 do.
  const struct {
    int stars;
    std::string lit;
  } cases[] = {{0, "---"}, {1, "G--"}, {3, "GGG"}, {5, "GGG"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    // Recording starts afresh for each case, which is why the complete list of clips can be
    // compared below.
    RecordSounds();
    // Opened directly and not through the level controller, so the figures have to be handed over
    // by the call that follows.
    auto* popup = dynamic_cast<PopupGameClearNew*>(PopupManager::Instance()->Open(PopupType::PopupGameClearNew));
    ASSERT_NE(popup, nullptr);
    popup->SetPopupLevelSuccess(0, 3, c.stars);
    // A score of 0 ends the count at once.
    EXPECT_EQ(audio->Names("play"),
              (std::vector<std::string>{Clip(SFXIndex::ZoomPopupShow), Clip(SFXIndex::GameClearPopupScoreCountLoop),
                                        Clip(SFXIndex::GameClearPopupScoreCountEnd)}));
    // Long enough for the third star to finish its effect and start to glow.
    StepSeconds(3.5);
    EXPECT_EQ(Slots(popup), c.lit);
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupGameClearTest, NextAndCloseReportTheirActionAndAskForTheInterstitial) {
  // Next asks for an advert twice, once for the click and once for the cleared level, and then
  // opens the start popup within the same scene. The close button asks only for the second one and
  // leaves for the lobby with no popup.
  const struct {
    const char* button;
    const char* action;
    std::vector<AdAccessedBy> interstitials;
    std::vector<PopupType> after;
    SceneType scene;
  } cases[] = {
      {"ButtonOK", "Next", {AdAccessedBy::Level_Clear_Click_Next_Button, AdAccessedBy::Game_Clear},
       {PopupType::PopupGameStart}, SceneType::None},
      {"ButtonClose", "X", {AdAccessedBy::Game_Clear}, {}, SceneType::Lobby},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Events, shown adverts and the requested scene are shared state that outlives a popup, so
    // they are emptied for each button. A Lobby left over from another round would otherwise look
    // like a result of this one.
    tests::ClearAppEvents();
    adtest::ClearShown();
    SceneControlManager::NewSceneType = SceneType::None;
    ASSERT_NE(OpenWith(5000, 3), nullptr);
    // Close is the recorded action as soon as the popup opens, before any button is touched.
    EXPECT_EQ(AppEventManager::m_TempBox.stageClearedPopupClosedAction, StageClearPopupClosedAction::Close);
    ASSERT_TRUE(Press(PopupType::PopupGameClearNew, c.button));
    const auto cleared = Sent("POPUP_LEVEL_CLEARED");
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(Action(cleared[0]), c.action);
    EXPECT_EQ(Interstitials(), c.interstitials);
    EXPECT_EQ(Popups(), c.after);
    EXPECT_EQ(SceneControlManager::NewSceneType, c.scene);
    // The medium rectangle shows while the popup is open, and goes with it.
    std::vector<std::string> rects;
    for (const std::string& s : adtest::Shown())
      if (s.starts_with("mrect")) rects.push_back(s);
    // The filter by prefix drops the interstitials from the same log, so what remains is one show
    // followed by one hide.
    EXPECT_EQ(rects, (std::vector<std::string>{"mrect_show", "mrect_hide"}));
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupGameClearTest, NextAskTheRatingOnceAboveLevelThirtyAndTheLastLevelGoesToTheLobby) {
  // The last level is lowered to 40 so that a case can reach it.
  ServerDataTable::MAX_LEVEL = 40;
  // The order of the rows matters. Level 31 is the first above thirty and triggers the question,
  // which sets the Rating value that keeps level 32 from asking again. Level 40 equals MAX_LEVEL,
  // so there is no next level to start and the lobby is requested instead.
  const struct {
    int level;
    bool rating;
    std::vector<PopupType> after;
    SceneType scene;
  } cases[] = {
      {30, false, {PopupType::PopupGameStart}, SceneType::None},
      {31, true, {PopupType::PopupCommonYesNo}, SceneType::None},
      {32, false, {PopupType::PopupGameStart}, SceneType::None},  // asked once only
      {40, false, {}, SceneType::Lobby},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    tests::ClearAppEvents();
    SceneControlManager::NewSceneType = SceneType::None;
    MapData::main->gid = c.level;
    ASSERT_NE(OpenWith(5000, 2), nullptr);
    ASSERT_TRUE(Press(PopupType::PopupGameClearNew, "ButtonOK"));
    EXPECT_EQ(Popups(), c.after);
    EXPECT_EQ(SceneControlManager::NewSceneType, c.scene);
    // At level 30 the value is still 0. It turns 1 at level 31 and stays so for the later rows,
    // because it is not reset between them.
    EXPECT_EQ(engine::Prefs::GetInt("Rating", 0), c.level >= 31 ? 1 : 0);
    // The question takes the place of the level flow's advert, not the popup's own.
    const std::vector<AdAccessedBy> asked =
        c.rating ? std::vector<AdAccessedBy>{AdAccessedBy::Game_Clear}
            : std::vector<AdAccessedBy>{AdAccessedBy::Level_Clear_Click_Next_Button, AdAccessedBy::Game_Clear};
    EXPECT_EQ(Interstitials(), asked);
    // Declining the question must not end the flow: the start popup still follows.
    if (c.rating) {
      ASSERT_TRUE(Press(PopupType::PopupCommonYesNo, "ButtonNo"));
      EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameStart});
    }
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupGameClearTest, NextByAdvertGoesOnWithThreeMovesOnlyWhenTheAdvertPays) {
  // An odd little balance that can be recognised later in the event's coin parameter.
  profile->SetCoin(7);
  ASSERT_NE(OpenWith(5000, 3), nullptr);
  // The first advert is shown but earns nothing. The popup has to stay open without granting moves
  // or reporting a close, so that the player can try again; the second press below uses this same
  // popup.
  adtest::NextVideo(false);
  ASSERT_TRUE(Press(PopupType::PopupGameClearNew, "ButtonNextByAD"));
  EXPECT_EQ(adtest::Shown().back(), "reward");
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
  EXPECT_FALSE(GameMain::rewardMove3ByADStart);
  EXPECT_TRUE(Sent("POPUP_LEVEL_CLEARED").empty());

  adtest::NextVideo(true);
  ASSERT_TRUE(Press(PopupType::PopupGameClearNew, "ButtonNextByAD"));
  EXPECT_TRUE(GameMain::rewardMove3ByADStart);
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameStart});
  // Exactly one report over both attempts, with the same action text as the ordinary next button.
  ASSERT_EQ(Sent("POPUP_LEVEL_CLEARED").size(), 1u);
  EXPECT_EQ(Action(Sent("POPUP_LEVEL_CLEARED")[0]), "Next");
  const auto completed = Sent("REWARD_AD_WATCHING_COMPLETED_M_7");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(tests::Param(*completed[0], "PLAYER_COIN_BALANCE_BEFORE_EVENT"), "7");
  EXPECT_EQ(tests::Param(*completed[0], "ACCESSED_BY"), "Level Result Popup");
  const auto simple = Sent("REWARD_AD_WATCHING_COMPLETED_SIMPLE");
  ASSERT_EQ(simple.size(), 1u);
  EXPECT_EQ(tests::Param(*simple[0], "ACCESSED_BY"), "Level Result Popup");
}

TEST_F(PopupGameClearTest, TheYKeyLightsThreeStarsAgain) {
  PopupGameClearNew* popup = OpenWith(100, 1);
  // The single earned star has to be glowing first, so that the change after the key press is
  // clearly a new start.
  StepSeconds(3.5);
  EXPECT_EQ(Slots(popup), "G--");
  // The key is held for one frame and released in the next, which makes it a single press.
  engine::Input::QueueKey(engine::KeyCode::Y, true);
  engine::Engine::Step();
  engine::Input::QueueKey(engine::KeyCode::Y, false);
  // The third star begins about 1.5 s after the start, so at 1.6 s it has just joined, while the
  // first is still in its effect. A later check would begin to see finished stars.
  StepSeconds(1.6);
  EXPECT_EQ(Slots(popup), "EEE");
  StepSeconds(1.5);
  EXPECT_EQ(Slots(popup), "GGG");
}

TEST_F(PopupGameClearTest, DrawsTheFilledPopupForReview) {
  engine::HeadlessBackend backend;
  PopupGameClearNew* popup = OpenWith(12345, 2);
  // Stepping through the backend for three seconds lets the count and both stars settle before the
  // picture is taken; the score text is checked to confirm it.
  backend.StepFrames(3 * kFramesPerSecond);
  EXPECT_EQ(popup->TextScore->text, "12,345");
  EXPECT_TRUE(Picture(backend, "popup-PopupGameClearNew-filled"));
}

}  // namespace
