/*
 * Records each factor a UITweener hands to its subclass and compares the whole series with values
 * worked out in 0.02 s ticks. Begin puts the recorder on an object and starts it, and frames are
 * then stepped past the end to show that a finished tween falls silent. Settings made right after
 * Begin, such as the delay or the curve, still count because no frame has run in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UITweener.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::GameObject;
using engine::UITweener;

namespace {

// The two vectors grow together, one entry per call, so an index stands for the same update in
// both.
class Recording : public UITweener {
 public:
  std::vector<float> factors;
  std::vector<bool> finished;

 protected:
  void OnUpdate(float factor, bool isFinished) override {
    factors.push_back(factor);
    finished.push_back(isFinished);
  }
};

using UITweenerTest = EngineTest;

// 0.1 s is 5 ticks and 0.04 s is 2: the first frame is tick 0, the factor
// starts moving at tick 2 and lands on 1 at tick 7, which ends the tween.
TEST_F(UITweenerTest, StepsInTicksAfterItsDelayThenDisablesAndCallsBack) {
  GameObject* go = GameObject::Create("t");
  auto* t = UITweener::Begin<Recording>(go, 0.1f);
  t->delay = 0.04f;
  int calls = 0;
  t->onFinished.push_back([&] { ++calls; });
  Engine::StepFrames(10);
  EXPECT_EQ(t->factors, (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
  EXPECT_EQ(t->finished, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(calls, 1);

  // Begin again reuses the component and plays from the start.
  EXPECT_EQ(UITweener::Begin<Recording>(go, 0.04f), t);
  // The delay set for the first run is cleared here so that the new series starts at once: 0.04 s
  // is two ticks, giving 0, 0.5 and 1. The callback list is kept, which is why the count reaches
  // 2.
  t->delay = 0;
  t->factors.clear();
  Engine::StepFrames(5);
  EXPECT_EQ(t->factors, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(calls, 2);
}

TEST_F(UITweenerTest, ScaledTweenWaitsWhileTimeStandsStillUnscaledRunsOn) {
  GameObject* go = GameObject::Create("t");
  auto* scaled = UITweener::Begin<Recording>(go, 0.04f);
  scaled->ignoreTimeScale = false;
  auto* unscaled = UITweener::Begin<Recording>(GameObject::Create("u"), 0.04f);
  engine::Time::SetTimeScale(0);
  Engine::StepFrames(4);
  // A scaled tween is still updated in every frame at time scale 0, but with the same factor. The
  // other keeps its default and stops after three.
  EXPECT_EQ(scaled->factors, (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(unscaled->factors, (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(UITweenerTest, CurveKeysAndResetToBeginning) {
  auto* t = UITweener::Begin<Recording>(GameObject::Create("t"), 0.08f);
  t->curveKeys = {{0, 0}, {0.5f, 1}, {1, 0}};
  // Four ticks give times of 0, 0.25, 0.5, 0.75 and 1, which the curve turns into a rise and fall.
  Engine::StepFrames(6);
  EXPECT_EQ(t->factors, (std::vector<float>{0, 0.5f, 1, 0.5f, 0}));
  t->factors.clear();
  // The reset itself reports factor 0 once, and the first frame after Play reports it again, hence
  // the two zeros below.
  t->ResetToBeginning();
  EXPECT_EQ(t->factors, (std::vector<float>{0}));
  EXPECT_FLOAT_EQ(t->Factor(), 0);
  t->Play();
  Engine::StepFrames(2);
  EXPECT_EQ(t->factors, (std::vector<float>{0, 0, 0.5f}));
}

}  // namespace
