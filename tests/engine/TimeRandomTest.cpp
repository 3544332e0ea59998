/*
 * Steps the engine a known number of frames and compares the clock's totals with frames times step
 * times scale, counted from zero. The random tests run two generators from one seed side by side,
 * or seed one source twice, and expect equal draws.
 */
#include <set>

#include "engine/Random.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::Random;
using engine::Time;

using TimeTest = EngineTest;

TEST_F(TimeTest, FixedStepTotalsComeFromTheTickCount) {
  Engine::StepFrames(50);
  EXPECT_EQ(Time::FrameCount(), 50);
  EXPECT_EQ(Time::UnscaledTime(), 50 * (1.0 / 50.0));
  EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 0.02);
  EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 1.0);
}

TEST_F(TimeTest, TimeScaleSlowsScaledTimeOnly) {
  Engine::StepFrames(10);
  Time::SetTimeScale(0.5);
  Engine::StepFrames(10);
  // Twenty frames of 0.02 s make 0.4 unscaled; scaled time is 10 x 0.02 + 10 x 0.01 = 0.3.
  EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.4);
  EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.3);
  EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.01);
  Time::SetTimeScale(0);
  Engine::StepFrames(5);
  EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.3);
  EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0);
}

TEST_F(TimeTest, ChangingTheStepKeepsTimeContinuous) {
  Engine::StepFrames(5);  // 0.1 s
  Time::SetFixedStep(1.0 / 30.0);
  Engine::StepFrames(3);
  // 5/50 + 3/30 = 0.2. Counting all eight frames at the new step would give about 0.267.
  EXPECT_NEAR(Time::UnscaledTime(), 0.2, 1e-12);
  EXPECT_EQ(Time::TargetFrameRate(), -1);
  Time::SetTargetFrameRate(30);
  EXPECT_EQ(Time::TargetFrameRate(), 30);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const float v = a.Value();
    EXPECT_EQ(v, b.Value());
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    // The upper end is excluded: -2 to 3, six values.
    const int r = a.Range(-2, 4);
    EXPECT_EQ(r, b.Range(-2, 4));
    ASSERT_GE(r, -2);
    ASSERT_LT(r, 4);
    seen.insert(r);
    const float f = a.Range(1.5f, 2.5f);
    EXPECT_EQ(f, b.Range(1.5f, 2.5f));
    ASSERT_GE(f, 1.5f);
    ASSERT_LT(f, 2.5f);
  }
  EXPECT_EQ(seen.size(), 6u);  // every value of the range comes up
  // An empty or reversed range gives its lower end.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 1), 5);
}

TEST_F(TimeTest, GameplayAndCosmeticSourcesAreIndependent) {
  Random::Gameplay().Seed(7);
  const float first = Random::Gameplay().Value();
  Random::Gameplay().Seed(7);
  // If the two shared one generator, the next gameplay draw would be the 101st after the seed, not
  // the first.
  for (int i = 0; i < 100; ++i) Random::Cosmetic().Value();
  EXPECT_EQ(Random::Gameplay().Value(), first);
}
