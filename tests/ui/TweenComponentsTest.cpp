/*
 * Drives the punch tweens, the tween list with its player, and the pulsing scale frame by frame,
 * and compares the values they leave on their objects. The punch tests start a tween through its
 * static Begin and follow it from its first swing back to rest. The list test uses a recording
 * tween, so that order, delay and restart show in the factors it received. The pulse test samples
 * a looping tween at chosen frames and then checks that switching its holder off leaves nothing
 * running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UITweener.h"
#include "support/EngineFixture.h"
#include "ui/TweenPunchPosition.h"
#include "ui/TweenPunchScale.h"
#include "ui/UITweenList.h"
#include "ui/UITweenListPlayer.h"
#include "ui/UITweenScale.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

using TweenComponentsTest = EngineTest;

// One second is 50 frames, so frame n samples factor n / 50 (frame 1 is factor 0).
TEST_F(TweenComponentsTest, PunchScaleSwingsXAndYAroundOneAndEndsAtRest) {
  GameObject* go = GameObject::Create("button");
  auto* punch = TweenPunchScale::Begin(go, 1, {1.2f, 1.2f, 1});
  EXPECT_EQ(punch->from, (Vec3{1, 1, 1}));
  // The gap is the target less the start, 1.2 - 1 on x and y. On z both are 1, so the gap is 0 and
  // that axis must not move.
  EXPECT_FLOAT_EQ(punch->vecGap.x, 0.2f);
  EXPECT_EQ(punch->vecGap.z, 0);
  float largest = 0, largestFactor = 0, lowest = 1, highest = 1;
  for (int frame = 1; frame <= 50; ++frame) {
    Engine::Step();
    const Vec3 s = go->LocalScale();
    ASSERT_EQ(s.x, s.y);
    ASSERT_EQ(s.z, 1);
    lowest = std::min(lowest, s.x);
    highest = std::max(highest, s.x);
    if (std::fabs(s.x - 1) > largest) {
      largest = std::fabs(s.x - 1);
      largestFactor = punch->Factor();
    }
  }
  // The swing is damped: of a gap of 0.2 it reaches only about 0.125, and it does so within the
  // first few frames.
  EXPECT_NEAR(largest, 0.125f, 0.002f);
  EXPECT_FLOAT_EQ(largestFactor, 0.06f);
  EXPECT_LT(lowest, 0.96f);  // it swings below rest too
  EXPECT_GT(highest, 1.1f);
  // Fifty frames do not finish the tween, because the first one is spent on factor 0; the step
  // after this reaches the end and disables it.
  EXPECT_TRUE(punch->Enabled());
  Engine::Step();
  EXPECT_EQ(go->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(punch->Enabled());
}

TEST_F(TweenComponentsTest, PunchPositionFollowsTheSignOfToAndKeepsAZeroAxis) {
  struct Case {
    float fromY, toY;
    bool firstSwingUp;
  };
  // A `to` below 0 always swings down first, even towards a higher `to`.
  for (const Case c : {Case{3, 10, true}, Case{3, 1, false}, Case{-3, -1, false}, Case{-3, -10, false}}) {
    Engine::Reset();
    GameObject* go = GameObject::Create("p");
    go->SetLocalPosition({7, c.fromY, 0});
    // The 0 given for x means that axis is left alone, not that it travels to 0, so x must stay at
    // 7 throughout.
    TweenPunchPosition::Begin(go, 1, {0, c.toY, 0});
    Engine::StepFrames(3);  // factor 0.04
    EXPECT_EQ(go->LocalPosition().y > c.fromY, c.firstSwingUp) << c.fromY << " to " << c.toY;
    // With the 3 frames before, this makes 53, past the 51 a one-second tween needs, so the object
    // is back at its start when checked.
    for (int i = 0; i < 50; ++i) {
      Engine::Step();
      ASSERT_EQ(go->LocalPosition().x, 7);
    }
    EXPECT_EQ(go->LocalPosition(), (Vec3{7, c.fromY, 0}));
  }
}

TEST_F(TweenComponentsTest, PunchOfNoDurationEndsAtOnce) {
  GameObject* go = GameObject::Create("p");
  go->SetLocalScale({2, 2, 2});
  // With no time to swing in, the tween is finished inside Begin and the object keeps the scale it
  // had.
  auto* punch = TweenPunchScale::Begin(go, 0, {3, 3, 3});
  EXPECT_FALSE(punch->Enabled());
  EXPECT_EQ(go->LocalScale(), (Vec3{2, 2, 2}));
  // Jumping to either end works on a disabled tween too, and writes the object's scale at once.
  punch->SetCurrentValueToEnd();
  EXPECT_EQ(punch->scale(), (Vec3{3, 3, 3}));
  punch->SetCurrentValueToStart();
  EXPECT_EQ(punch->value(), (Vec3{2, 2, 2}));
}

// A tween that moves nothing and keeps every factor it is handed, in order.
class Recording : public engine::UITweener {
 public:
  std::vector<float> factors;

 protected:
  void OnUpdate(float factor, bool) override { factors.push_back(factor); }
};

TEST_F(TweenComponentsTest, TweenListSortsByDelayResetsAndPlaysFromTheStart) {
  GameObject* view = GameObject::Create("view");
  std::vector<Recording*> tweens;
  // The delays are out of order on purpose: sorting must turn 0.02, 0.06, 0.04 into 0.06, 0.04,
  // 0.02, longest first, which is the order of tweens 1, 2, 0.
  for (float delay : {0.02f, 0.06f, 0.04f}) {
    auto* t = GameObject::Create("t", view)->AddComponent<Recording>();
    t->duration = 0.04f;
    t->delay = delay;
    tweens.push_back(t);
  }
  auto* closing = GameObject::Create("c", view)->AddComponent<Recording>();
  closing->duration = 0.04f;
  auto* list = view->AddComponent<UITweenList>();
  list->m_listTweenOpen = {tweens[0], tweens[1], tweens[2]};
  list->m_listTweenClose = {closing};
  // The player sits on an object outside the view and reaches the list only through its array.
  auto* player = GameObject::Create("player")->AddComponent<UITweenListPlayer>();
  player->arrUITweenList = {list};

  Engine::Step();
  ASSERT_EQ(list->listTweenOpen().size(), 3u);
  EXPECT_EQ(list->listTweenOpen()[0].Get(), tweens[1]);
  EXPECT_EQ(list->listTweenOpen()[1].Get(), tweens[2]);
  EXPECT_EQ(list->listTweenOpen()[2].Get(), tweens[0]);
  for (Recording* t : {tweens[0], tweens[1], tweens[2], closing}) {
    EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(t->factors.back(), 0);  // put at its start
  }

  player->PlayTweenListOpen();
  // Five frames are 0.1 s. The first tween needs 0.02 of delay and 0.04 of running, so it is done;
  // the one delayed by 0.06 would need the full 0.1 and is not yet finished.
  Engine::StepFrames(5);
  EXPECT_FALSE(closing->Enabled());
  EXPECT_EQ(tweens[0]->factors.back(), 1);
  EXPECT_FALSE(tweens[0]->Enabled());
  EXPECT_TRUE(tweens[1]->Enabled());  // still in its delay or on its way

  // Played again, a finished tween starts over.
  tweens[0]->factors.clear();
  list->PlayTweenListOpen();
  Engine::StepFrames(2);
  // Both samples are 0: the tween went back to its start and has not moved on yet. Had it gone on
  // from where it stopped, a 1 would show here.
  EXPECT_EQ(tweens[0]->factors, (std::vector<float>{0, 0}));
  player->PlayTweenListClose();
  EXPECT_TRUE(closing->Enabled());
}

// With a duration of 0.1 s (5 frames) and a rest of 0.2 s: up, down, back,
// a rest of 0.25 s, the same again, then the rest; 1.3 s a round.
TEST_F(TweenComponentsTest, ScalePulsesInRoundsAndStopsWhenDisabled) {
  GameObject* button = GameObject::Create("button");
  auto* rect = button->AddComponent<engine::RectTransform>();
  GameObject* holder = GameObject::Create("pulse");
  // The holder is off while the fields are set, so the pulse first starts with all of its values
  // in place.
  holder->SetActive(false);
  auto* pulse = holder->AddComponent<UITweenScale>();
  pulse->rect = rect;
  pulse->duration = 0.1f;
  pulse->delay = 0.2f;
  pulse->loop = true;
  holder->SetActive(true);

  struct At {
    int frame;
    float scale;
  };
  // The frames in the table count from the start, so each pass steps only the difference to the
  // one before.
  int frame = 0;
  // Each leg eases out: frame 2 is 0.4 of the way up, 1 - 0.6 * 0.6 is 0.64, hence 1.064. The
  // second pulse starts at 0.55 s, so frame 30 is halfway up, 0.75 of 0.1. A round is 65 frames,
  // so frame 70 repeats frame 5.
  for (const At at : {At{2, 1.064f}, At{5, 1.1f}, At{10, 0.9f}, At{15, 1}, At{25, 1}, At{30, 1.075f}, At{40, 0.975f},
                      At{60, 1}, At{70, 1.1f}}) {
    Engine::StepFrames(at.frame - frame);
    frame = at.frame;
    EXPECT_NEAR(button->LocalScale().x, at.scale, 1e-4f) << "frame " << at.frame;
    EXPECT_EQ(button->LocalScale().x, button->LocalScale().z);
  }
  holder->SetActive(false);
  // Switching off freezes the button where it is, here at the top of a pulse; it is not put back
  // to 1.
  const Vec3 held = button->LocalScale();
  Engine::StepFrames(10);
  EXPECT_EQ(button->LocalScale(), held);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
