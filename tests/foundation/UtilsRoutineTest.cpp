#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using engine::Scheduler;
using engine::Time;
using engine::Vec3;

namespace {

// The frame in which WaitFor ended, or -1 when it had not within 200 frames.
int64_t WaitForEnds(std::function<bool()> condition, double delay) {
  int64_t ended = -1;
  auto waiter = [&]() -> Routine {
    co_await Utils::WaitFor(condition, delay);
    ended = Time::FrameCount();
  };
  Scheduler::Shared().Start(waiter());
  Engine::StepUntil([&] { return ended >= 0; }, 200);
  return ended;
}

bool Always() { return true; }

class Mover : public engine::Component {
 public:
  Vec3 step{1, 0, 0};
  void Update() override { gameObject()->SetPosition(gameObject()->Position() + step); }
};

}  // namespace

using UtilsRoutineTest = EngineTest;

// At 50 fps each true check adds 0.02 s; the wait ends at the check after
// the held time went past the delay. Started before the first frame, whose
// check adds nothing.
TEST_F(UtilsRoutineTest, WaitForEndsAfterMoreThanTheDelayHeld) {
  struct Case {
    double delay;
    int64_t frame;
  };
  for (const Case& c : std::vector<Case>{{0.0, 2}, {0.02, 3}, {0.06, 5}, {0.0999, 6}, {0.1, 7}, {1.0, 52}}) {
    Engine::Reset();
    EXPECT_EQ(WaitForEnds(Always, c.delay), c.frame) << c.delay;
  }
}

TEST_F(UtilsRoutineTest, WaitForStartedMidRunCountsItsFirstFrame) {
  Engine::StepFrames(3);
  EXPECT_EQ(WaitForEnds(Always, 0.0), 4);
  Engine::Reset();
  Engine::StepFrames(3);
  EXPECT_EQ(WaitForEnds(Always, 0.1), 9);  // true in frames 3..8: 0.12 s
}

TEST_F(UtilsRoutineTest, WaitForCountsOnlyTheLastUnbrokenStretch) {
  // True in frames 0..5, false in 6, true again from 7.
  const auto condition = [] { return Time::FrameCount() != 6; };
  // Without the break it would end in frame 7; the new stretch needs 6 more true frames.
  EXPECT_EQ(WaitForEnds(condition, 0.1), 13);
  Engine::Reset();
  EXPECT_EQ(WaitForEnds([] { return false; }, 0.0), -1);
}

TEST_F(UtilsRoutineTest, WaitForIgnoresTheTimeScale) {
  Time::SetTimeScale(0);
  EXPECT_EQ(WaitForEnds(Always, 0.1), 7);
  Engine::Reset();
  Time::SetTimeScale(3);
  EXPECT_EQ(WaitForEnds(Always, 0.1), 7);
}

TEST_F(UtilsRoutineTest, LookAtTargetTurnsUpAlongTheMotionForTheFlyingTime) {
  GameObject* thrown = GameObject::Create("coin");
  Mover* mover = thrown->AddComponent<Mover>();
  Engine::Step();
  const engine::RoutineHandle turning = Scheduler::Shared().Start(Utils::LookAtTarget(thrown, 0.1));
  EXPECT_FLOAT_EQ(thrown->LocalEulerAngles().z, 0);  // the first frame only remembers
  Engine::Step();
  EXPECT_NEAR(thrown->LocalEulerAngles().z, -90, 1e-3);  // moving right
  mover->step = {0, 1, 0};
  Engine::Step();
  EXPECT_NEAR(thrown->LocalEulerAngles().z, 0, 1e-3);  // moving up
  mover->step = {-1, 0, 0};
  Engine::StepFrames(2);  // frames 4 and 5 complete 0.1 s
  EXPECT_NEAR(thrown->LocalEulerAngles().z, 90, 1e-3);
  EXPECT_TRUE(turning.IsRunning());
  mover->step = {0, -1, 0};
  Engine::Step();
  EXPECT_FALSE(turning.IsRunning());
  EXPECT_NEAR(thrown->LocalEulerAngles().z, 90, 1e-3);  // no turn after the flying time
}

TEST_F(UtilsRoutineTest, LookAtTargetEndsWhenTheObjectGoes) {
  GameObject* thrown = GameObject::Create("coin");
  const engine::RoutineHandle turning = Scheduler::Shared().Start(Utils::LookAtTarget(thrown, 10));
  GameObject::Destroy(thrown);
  Engine::StepFrames(2);
  EXPECT_FALSE(turning.IsRunning());
}

TEST(UtilsCurveTest, BezierLerpsTwiceWithTClamped) {
  const Vec3 a{0, 0, 0}, c{10, 10, 0}, b{20, 0, 0};
  EXPECT_EQ(Utils::Bezier(0, a, c, b), a);
  EXPECT_EQ(Utils::Bezier(1, a, c, b), b);
  EXPECT_EQ(Utils::Bezier(0.5f, a, c, b), Vec3(10, 5, 0));
  EXPECT_EQ(Utils::Bezier(-3, a, c, b), a);
  EXPECT_EQ(Utils::Bezier(7, a, c, b), b);
}

TEST_F(UtilsRoutineTest, ShuffleIsFisherYatesFromTheEndOnTheGameplaySource) {
  std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Random::Gameplay().Seed(99);
  Utils::Shuffle(&list);

  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Random draws(99);
  for (int n = static_cast<int>(expected.size()); n > 1;) {
    const int k = draws.Range(0, n);
    --n;
    std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
  }
  EXPECT_EQ(list, expected);
  EXPECT_NE(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  Utils::Shuffle<int>(nullptr);
  std::vector<int> one{7};
  Utils::Shuffle(&one);
  EXPECT_EQ(one, std::vector<int>{7});
}
