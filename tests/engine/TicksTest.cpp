// Gameplay timers count ticks of the fixed step: a length in seconds, float
// or double, is a whole count of ticks, and a paused clock runs none.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "support/EngineFixture.h"

using engine::Time;

TEST_F(EngineTest, LengthsBecomeWholeTickCounts) {
  struct Case {
    double seconds;
    int64_t ticks;
  };
  // At 50 a second; float lengths a hair over or under a tick stay on it.
  for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{0.2f, 10}, Case{0.2, 10}, Case{0.1, 5}, Case{1.0f, 50},
                       Case{0.4f, 20}, Case{0.25, 13}, Case{0.021, 2}, Case{0.019, 1}})
    EXPECT_EQ(Time::TicksFor(c.seconds), c.ticks) << c.seconds;
  Time::SetFixedStep(1.0 / 60);
  EXPECT_EQ(Time::TicksFor(0.2f), 12);
  EXPECT_DOUBLE_EQ(Time::TickSeconds(12), 0.2);
}

TEST_F(EngineTest, TickSecondsAreTheCountTimesTheStepNotASum) {
  double summed = 0;
  for (int i = 0; i < 50; ++i) summed += static_cast<float>(Time::FixedStep());
  EXPECT_NE(summed, 1.0);  // what the timers used to do
  EXPECT_EQ(Time::TickSeconds(50), 1.0);
  EXPECT_TRUE(Time::TickRuns());
  Time::SetTimeScale(0);
  EXPECT_FALSE(Time::TickRuns());
  EXPECT_EQ(Time::TickStep(), 0.0);
}
