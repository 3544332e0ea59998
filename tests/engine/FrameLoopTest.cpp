#include "engine/FrameLoop.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

constexpr double kStep = 1.0 / 50;

// The loop driven by a scripted wall clock: each turn at the next reading,
// frames counted as the engine runs them and draws as the draw step hears.
struct Counts {
  int64_t ticks = 0;
  int64_t draws = 0;
  int64_t slipped = 0;
};

Counts Play(const std::vector<double>& readings, engine::FrameLoop::Options options) {
  int64_t drawn = 0;
  engine::Engine::SetDrawHandler([&drawn] { ++drawn; });
  engine::FrameLoop loop(kStep, 0, options);
  for (double now : readings) loop.RunDue(now);
  engine::Engine::SetDrawHandler(nullptr);
  EXPECT_EQ(drawn, loop.Draws());
  EXPECT_EQ(engine::Time::FrameCount(), loop.Ticks());
  return {loop.Ticks(), loop.Draws(), loop.Slipped()};
}

engine::FrameLoop::Options Options(int cap, double drawInterval) {
  engine::FrameLoop::Options o;
  o.maxCatchUpTicks = cap;
  o.drawInterval = drawInterval;
  return o;
}

// Turns every `gap` seconds up to `until`: a loop whose drawing takes `gap`.
std::vector<double> Every(double gap, double until) {
  std::vector<double> out;
  for (int i = 0; i * gap <= until + 1e-9; ++i) out.push_back(i * gap);
  return out;
}

}  // namespace

// Game time follows the wall clock in whole ticks however slow drawing is:
// a turn runs the ticks owed and draws once, until the catch-up cap, past
// which game time slips rather than the window freezing.
TEST_F(EngineTest, FrameLoopRunsTheTicksTheWallClockOwesAndDrawsOncePerTurn) {
  struct Case {
    const char* name;
    std::vector<double> readings;
    engine::FrameLoop::Options options;
    Counts want;
  };
  const Case cases[] = {
      // On time: a tick and a draw every 20 ms (ticks due at 0, 0.02, ..., 1.0).
      {"in step", Every(kStep, 1.0), {}, {51, 51, 0}},
      // Drawing at 15 a second: 3 or 4 ticks a turn, the wall's 51 in all, 16 draws.
      {"slow drawing", Every(1.0 / 15, 1.0), {}, {51, 16, 0}},
      // Woken between ticks: nothing due, nothing drawn.
      {"early wake", {0, 0.005, 0.01, 0.015}, {}, {1, 1, 0}},
      // Held up a second: of the 50 ticks owed the cap's 10 run, 40 are dropped.
      {"held up", {0, 1.0}, Options(10, 0), {11, 2, 40}},
      // ... and the ticks after it keep to the wall clock again.
      {"after a hold", {0, 1.0, 1.02, 1.04}, Options(10, 0), {13, 4, 40}},
      // Ticks every 20 ms, drawn at most 15 times a second: 15 over the second.
      {"draw rate", Every(kStep, 0.999), Options(10, 1.0 / 15), {50, 15, 0}},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    const Counts got = Play(c.readings, c.options);
    EXPECT_EQ(got.ticks, c.want.ticks) << c.name;
    EXPECT_EQ(got.draws, c.want.draws) << c.name;
    EXPECT_EQ(got.slipped, c.want.slipped) << c.name;
    // The rules only ever see fixed steps.
    EXPECT_NEAR(engine::Time::UnscaledTime(), static_cast<double>(got.ticks) * kStep, 1e-9) << c.name;
  }
}

TEST_F(EngineTest, FrameLoopDrawsOnlyTheLastTickOfATurnAndStopsWhenAsked) {
  std::vector<int64_t> drawnAt;
  engine::Engine::SetDrawHandler([&drawnAt] { drawnAt.push_back(engine::Time::FrameCount()); });
  int stopAfter = -1;
  engine::FrameLoop::Options options;
  options.stop = [&stopAfter] { return engine::Time::FrameCount() == stopAfter; };
  engine::FrameLoop loop(kStep, 0, options);
  EXPECT_EQ(loop.RunDue(0.07), 4);  // ticks due at 0, 0.02, 0.04, 0.06
  EXPECT_EQ(drawnAt, std::vector<int64_t>{4});
  EXPECT_NEAR(loop.NextDue(), 0.08, 1e-12);
  stopAfter = 6;
  EXPECT_EQ(loop.RunDue(0.15), 2);  // four owed, the run ends after the sixth frame
  EXPECT_EQ(drawnAt, std::vector<int64_t>{4});
  EXPECT_EQ(loop.RunDue(0.15, 1), 1);  // a run of a set length takes no more than asked
  EXPECT_EQ(drawnAt, (std::vector<int64_t>{4, 7}));
  engine::Engine::SetDrawHandler(nullptr);
}
