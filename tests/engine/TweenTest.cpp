/*
 * Drives the easing functions and the tween engine frame by frame and checks values, callback
 * order and lifetimes against frame counts worked out by hand. A step lasts 0.02 s, so a 0.1 s
 * tween takes five frames and a 0.2 s tween ten, and every frame number expected below follows
 * from that. A tween first advances in the frame after the one it was made in, whether it was made
 * in an Update, from a callback or between frames. Callbacks capture locals by reference and write
 * counters or a log of name@frame entries, so one comparison checks both order and timing.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenAnimation.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::Component;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::TweenAnimation;
using engine::TweenAnimationType;
using engine::Tweens;
using engine::Vec3;

namespace {

using Log = std::vector<std::string>;

// Runs a function in its Update, i.e. before the tween phase of the frame.
class Hook : public Component {
 public:
  // May stay empty, in which case Update does nothing. It runs again in every frame, so a function
  // meant for one frame has to check the frame number itself.
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
  }
};

// The smallest colourable component: fades read and write its colour through the interface, and
// tests read or set the field directly.
class Swatch : public Component, public engine::IColorable {
 public:
  Color color{1, 1, 1, 1};
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

// The frame number is read when a callback runs, not when it is registered, which is what makes
// the log entries proof of timing.
std::string Frame() { return std::to_string(Time::FrameCount()); }

}  // namespace

using TweenTest = EngineTest;

// Exact equality at 0 and 1 matters because tweens are expected to land bit for bit on their end
// values. The loop walks the enum by number up to InOutQuint, so an ease with a higher value would
// not be covered until the bound is raised.
TEST(EaseTest, EndPointsAndKnownValues) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutQuint); ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_EQ(engine::Evaluate(e, 0), 0.0f) << i;
    EXPECT_EQ(engine::Evaluate(e, 1), 1.0f) << i;
    // Times outside 0 to 1 give the end values, so a step that runs past the duration cannot
    // extrapolate.
    EXPECT_EQ(engine::Evaluate(e, -0.5f), 0.0f) << i;  // clamped
    EXPECT_EQ(engine::Evaluate(e, 1.5f), 1.0f) << i;
  }
  // Holds inputs whose results can be worked by hand, most of them exact in binary.
  struct Case {
    Ease ease;
    float t, expected;
  };
  // For example InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InOutQuart there is 8 * 0.25^4 =
  // 0.03125. InBounce mirrors OutBounce, so at 0.5 the two values add up to 1.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},   {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

  // The extremes of the back eases lie between the sampled hundredths, so the test asks for a
  // little less than the full overshoot of about 0.1. Starting both at 0 is harmless, since the
  // expected extremes lie above 1 and below 0.
  float outBackMax = 0, inBackMin = 0;
  for (int i = 1; i < 100; ++i) {
    outBackMax = std::max(outBackMax, engine::Evaluate(Ease::OutBack, i / 100.0f));
    inBackMin = std::min(inBackMin, engine::Evaluate(Ease::InBack, i / 100.0f));
  }
  EXPECT_GT(outBackMax, 1.09f);  // overshoots by about 10 %
  EXPECT_LT(inBackMin, -0.09f);
}

// The later eases against their closed formulas, worked in double.
TEST(EaseTest, SineExpoCircElasticQuintFollowTheirFormulas) {
  constexpr double pi = 3.14159265358979323846;
  // The wave is shifted by a quarter period so that it is -1 at u = 0. That makes OutElastic start
  // at 1 * -1 + 1 = 0 and the second half of InOutElastic start at -0.5 + 1 = 0.5.
  const auto elastic = [pi](double u, double period) {  // the wave of the elastic eases
    return std::sin((u - period / 4) * 2 * pi / period);
  };
  // The formula works in double and the engine in float, so the comparison needs a tolerance
  // rather than equality.
  struct Case {
    Ease ease;
    std::function<double(double)> formula;
  };
  // The lambdas that use pi or elastic capture by reference; both outlive the table, which is used
  // only within this test.
  const Case cases[] = {
      {Ease::InSine, [&](double t) { return 1 - std::cos(t * pi / 2); }},
      {Ease::OutSine, [&](double t) { return std::sin(t * pi / 2); }},
      {Ease::InOutSine, [&](double t) { return -(std::cos(pi * t) - 1) / 2; }},
      {Ease::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
      {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
      {Ease::InOutExpo,
       [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
      {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
      {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
      {Ease::InOutCirc,
       [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
       }},
      {Ease::InElastic, [&](double t) { return -std::pow(2, 10 * (t - 1)) * elastic(t - 1, 0.3); }},
      {Ease::OutElastic, [&](double t) { return std::pow(2, -10 * t) * elastic(t, 0.3) + 1; }},
      {Ease::InOutElastic,
       [&](double t) {
         // Maps the time to -1 to 1, so the sign of u picks the half: the swing grows towards the
         // middle and dies away after it. The period is 0.45 here, against 0.3 for the one-sided
         // eases.
         const double u = 2 * t - 1;
         return u < 0 ? -0.5 * std::pow(2, 10 * u) * elastic(u, 0.45) : 0.5 * std::pow(2, -10 * u) * elastic(u, 0.45) + 1;
       }},
      {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
      {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
      {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2; }},
  };
  // The times stay off the ends on purpose. The InExpo formula gives 2^-10, about 0.001, at 0,
  // while the engine has to return exactly 0 there, as the test above demands.
  for (const auto& c : cases)
    for (const double t : {0.1, 0.25, 0.5, 0.6, 0.9})
      EXPECT_NEAR(engine::Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5)
          << static_cast<int>(c.ease) << " at " << t;
  // The elastic eases swing past their ends; the others stay inside.
  EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.15f), 1.3f);
  // By the formula, InElastic at 0.85 is -2^-1.5, about -0.354, the mirror of OutElastic's 1.354
  // at 0.15.
  EXPECT_LT(engine::Evaluate(Ease::InElastic, 0.85f), -0.3f);
}

// Checks the frame count and the exact landing together. The start and end values are mostly not
// exact in binary, so adding up increments, or interpolating at the last step, could miss the end
// by a rounding error and fail the equality.
TEST_F(TweenTest, MoveLandsExactlyOnItsEndTenFramesAfterTheFrameItWasMadeIn) {
  const Vec3 end{123.456f, -7.3f, 0.1f};
  GameObject* chip = GameObject::Create("chip");
  chip->SetPosition({0.1f, 0.7f, 0});
  Tween move;
  int64_t madeIn = -1, completedIn = -1;
  auto* hook = chip->AddComponent<Hook>();
  // Makes the tween inside frame 5, ahead of that frame's tween phase, so the test shows that the
  // frame of creation does not count towards the duration.
  hook->fn = [&] {
    if (Time::FrameCount() != 5) return;
    madeIn = Time::FrameCount();
    move = Tweens::Move(chip, end, 0.2).OnComplete([&] { completedIn = Time::FrameCount(); });
  };
  // Frame 14 is nine steps into the ten of the move, so the chip must still be short of its end.
  Engine::StepFrames(14);
  EXPECT_EQ(madeIn, 5);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_NE(chip->Position(), end);
  Engine::Step();
  EXPECT_EQ(completedIn, 15);
  EXPECT_EQ(chip->Position(), end);  // bit for bit
  EXPECT_FALSE(move.IsActive());

  // Made between frames: the clock still reads the last frame, so the same count holds.
  const int64_t now = Time::FrameCount();
  // OutBack overshoots on the way, which makes the exact landing worth checking for this ease too.
  Tweens::LocalMoveY(chip, 3.3f, 0.2).SetEase(Ease::OutBack).OnComplete([&] { completedIn = Time::FrameCount(); });
  Engine::StepFrames(10);
  EXPECT_EQ(completedIn, now + 10);
  EXPECT_EQ(chip->LocalPosition().y, 3.3f);
}

// The delay takes frames 1 to 5 and the move frames 6 to 10. The object is shifted in the middle
// of the delay to show that the start value is not captured when the tween is made.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  GameObject* go = GameObject::Create("go");
  Log log;
  Tweens::LocalMoveX(go, 10, 0.1)
      .SetDelay(0.1)
      .SetEase(Ease::Linear)
      .OnStart([&] { log.push_back("start@" + Frame()); })
      .OnComplete([&] { log.push_back("done@" + Frame()); });
  Engine::StepFrames(2);
  EXPECT_EQ(go->LocalPosition().x, 0);
  go->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  // Frame 5 ends the delay: OnStart fires here, but the value has not moved yet.
  Engine::StepFrames(3);
  EXPECT_EQ(go->LocalPosition().x, 6);
  Engine::StepFrames(2);
  // Two of five linear steps from 6 to 10 cover 40 % of the distance, which gives 7.6.
  EXPECT_NEAR(go->LocalPosition().x, 6 + 4 * 0.4f, 1e-4f);
  Engine::StepFrames(5);
  EXPECT_EQ(go->LocalPosition().x, 10);
  EXPECT_EQ(log, (Log{"start@5", "done@10"}));
}

// Every case runs from 1 to 3 in five frames per loop. Yoyo ends at 1 after an even number of
// loops and at 3 after an odd one; Incremental shifts its range by 2 each loop, so two loops end
// at 5.
TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  const Case cases[] = {
      {LoopType::Restart, 2, 3}, {LoopType::Yoyo, 2, 1}, {LoopType::Yoyo, 3, 3}, {LoopType::Incremental, 2, 5}};
  for (const auto& c : cases) {
    // Clears the engine between cases, so no tween or frame count carries over from the case
    // before.
    Engine::Reset();
    float x = 1;
    int steps = 0, completes = 0;
    Tweens::Value([&] { return x; }, [&](float v) { x = v; }, 3, 0.1)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Engine::StepFrames(5);
    // On the frame where two loops meet, Restart already shows the start of the next loop, while
    // for Yoyo and Incremental the end of one loop is also the start of the next.
    EXPECT_EQ(x, c.type == LoopType::Restart ? 1.0f : 3.0f);  // a new loop begins
    // Brings the total to 5 * loops - 1 frames, one short of the end: frame 9 for two loops and 14
    // for three.
    Engine::StepFrames(5 * c.loops - 6);
    EXPECT_NE(x, c.end);
    // Steps two frames beyond the end, so a callback that fired twice would show in the counts.
    Engine::StepFrames(3);
    EXPECT_EQ(x, c.end) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, EndlessLoopRunsOnUntilKilled) {
  GameObject* go = GameObject::Create("go");
  int completes = 0, kills = 0;
  Tween spin = Tweens::LocalRotateZ(go, 360, 0.1)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
  // With -1 loops the total has no end, so Duration gives infinity; code that adds durations up
  // has to expect that.
  EXPECT_TRUE(std::isinf(spin.Duration()));
  // 1003 frames are 200 whole loops and three frames. Loop index 200 is even and so runs forwards,
  // and three frames of five put the ease at 0.6. No ease was set, so this also pins OutQuad as
  // the default.
  Engine::StepFrames(1003);
  EXPECT_TRUE(spin.IsPlaying());
  EXPECT_EQ(spin.CompletedLoops(), 200);
  EXPECT_NEAR(go->LocalEulerAngles().z, 360 * engine::Evaluate(Ease::OutQuad, 0.6f), 1e-3f);
  // Kill leaves the angle where it stands and fires OnKill but not OnComplete.
  spin.Kill();
  EXPECT_FALSE(spin.IsActive());
  const float z = go->LocalEulerAngles().z;
  Engine::StepFrames(3);
  EXPECT_EQ(go->LocalEulerAngles().z, z);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);

  // Completing an endless tween finishes the loop it is in: this one runs back to 0.
  Tween again = Tweens::LocalRotateZ(go, 90, 0.1).SetLoops(-1, LoopType::Yoyo);
  // Seven frames are two into the second loop, which runs backwards. Completing therefore lands on
  // the angle the tween started from, the one left by the kill above, and not on 90.
  Engine::StepFrames(7);
  again.Complete();
  EXPECT_EQ(go->LocalEulerAngles().z, z);
}

// The steps take 0.1 + 0.1 + 0.1 s and the prepended interval shifts them all by 0.04 s, two
// frames. The first move thus ends at frame 7, the callback falls on frame 12 and the sequence
// ends at frame 17.
TEST_F(TweenTest, SequencePlaysInOrderWithIntervalsAndCallbacksOnce) {
  GameObject* go = GameObject::Create("go");
  Log log;
  engine::Sequence seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(go, 10, 0.1).SetEase(Ease::Linear))
      .AppendInterval(0.1)
      .AppendCallback([&] { log.push_back("cb@" + Frame()); })
      .Append(Tweens::LocalMoveX(go, 20, 0.1).SetEase(Ease::Linear))  // starts from 10
      .PrependInterval(0.04);
  seq.OnComplete([&] { log.push_back("done@" + Frame()); });
  engine::Sequence late = Tweens::Sequence();
  // A callback at time 0 behind a delay of 0.1 s fires at frame 5, the same frame as the delayed
  // call below. The log then shows that the two run in the order they were made.
  late.InsertCallback(0, [&] { log.push_back("late@" + Frame()); }).SetDelay(0.1);
  Tweens::DelayedCall(0.1, [&] { log.push_back("call@" + Frame()); });
  EXPECT_NEAR(seq.Duration(), 0.34, 1e-12);
  Engine::StepFrames(2);
  EXPECT_EQ(go->LocalPosition().x, 0);
  Engine::StepFrames(5);
  EXPECT_EQ(go->LocalPosition().x, 10);
  // Frame 13 is one step of five into the second move, so x is 10 + 10 / 5 = 12.
  Engine::StepFrames(6);
  EXPECT_EQ(log, (Log{"late@5", "call@5", "cb@12"}));
  EXPECT_NEAR(go->LocalPosition().x, 12, 1e-4f);
  // Runs well past the end at frame 17 to show that neither the callback nor the completion
  // repeats.
  Engine::StepFrames(10);
  EXPECT_EQ(go->LocalPosition().x, 20);
  EXPECT_EQ(log, (Log{"late@5", "call@5", "cb@12", "done@17"}));
  EXPECT_FALSE(seq.IsActive());
}

// Join starts with the step appended before it, and Insert takes a time from the start of the
// sequence. Neither makes this one longer: the inserted scale runs from 0.1 to 0.2 s and so ends
// with the moves.
TEST_F(TweenTest, JoinAndInsertRunAlongsideTheAppendedTween) {
  GameObject* go = GameObject::Create("go");
  engine::Sequence seq = Tweens::Sequence();
  seq.Append(Tweens::MoveX(go, 10, 0.2).SetEase(Ease::Linear))
      .Join(Tweens::MoveY(go, 4, 0.2).SetEase(Ease::Linear))
      .Insert(0.1, Tweens::Scale(go, 2.0f, 0.1).SetEase(Ease::Linear));
  EXPECT_NEAR(seq.Duration(), 0.2, 1e-12);
  // At frame 5 the moves are halfway and the inserted scale is just starting, so the scale is
  // still exactly 1.
  Engine::StepFrames(5);
  EXPECT_NEAR(go->Position().x, 5, 1e-4f);
  EXPECT_NEAR(go->Position().y, 2, 1e-4f);
  EXPECT_EQ(go->LocalScale(), (Vec3{1, 1, 1}));
  Engine::StepFrames(5);
  EXPECT_EQ(go->Position(), (Vec3{10, 4, 0}));
  EXPECT_EQ(go->LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRewindsOrPlaysBack) {
  GameObject* go = GameObject::Create("go");
  int callbacks = 0;
  // Restart: every loop starts from the steps' start values, also for a step not reached yet.
  engine::Sequence restart = Tweens::Sequence();
  // One loop is ten frames: five for the move, then five for the scale, with the callback at its
  // very end.
  restart.Append(Tweens::LocalMoveX(go, 10, 0.1).SetEase(Ease::Linear))
      .Append(Tweens::Scale(go, 2.0f, 0.1).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; });
  restart.SetLoops(2);
  // Frame 9 is four of five steps into the scale, which gives 1 + 0.8 = 1.8.
  Engine::StepFrames(9);
  EXPECT_NEAR(go->LocalScale().x, 1.8f, 1e-4f);
  // Frame 11 is one step into the second loop. The move is at 2 again, and the scale has gone back
  // to 1 although its own step is not due for another four frames.
  Engine::StepFrames(2);
  EXPECT_NEAR(go->LocalPosition().x, 2, 1e-4f);
  EXPECT_EQ(go->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(callbacks, 1);
  Engine::StepFrames(9);
  EXPECT_EQ(go->LocalPosition().x, 10);
  EXPECT_EQ(go->LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(restart.IsActive());

  // Yoyo: the second loop plays the steps backwards, to the exact start.
  engine::Sequence yoyo = Tweens::Sequence();
  yoyo.Append(Tweens::LocalMoveY(go, 5, 0.1)).Append(Tweens::Scale(go, 3.0f, 0.1));
  // The scale is still 2 from the first part. Setting it to 1 after the sequence is built, but
  // before it plays, works because a step reads its start value when it is reached.
  go->SetLocalScale({1, 1, 1});
  yoyo.SetLoops(2, LoopType::Yoyo);
  Engine::StepFrames(10);
  EXPECT_EQ(go->LocalPosition().y, 5);
  EXPECT_EQ(go->LocalScale(), (Vec3{3, 3, 3}));
  // Going backwards, the last step is undone first: after five frames the scale is back at 1 and
  // the move has not yet begun to return.
  Engine::StepFrames(5);
  EXPECT_EQ(go->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(go->LocalPosition().y, 5);
  Engine::StepFrames(5);
  EXPECT_EQ(go->LocalPosition().y, 0);
  EXPECT_FALSE(yoyo.IsActive());
}

// Covers tweens aimed at the object itself, at its child, at an arbitrary setter and inside a
// sequence shared with a surviving object.
TEST_F(TweenTest, TweensDieWithTheirObjectWithoutTouchingIt) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* child = GameObject::Create("child", a);
  Log log;
  Tween onA = Tweens::Move(a, {5, 5, 0}, 0.3).OnComplete([&] { log.push_back("a-done"); }).OnKill([&] {
    log.push_back("a-kill");
  });
  Tween onChild = Tweens::Scale(child, 2.0f, 0.3);
  // Only the object's destruction can stop this one: its setter alone touches the object.
  Tween plain = Tweens::Value(0, 1, [a](float v) { a->SetSortingOrder(static_cast<int>(v * 10)); }, 0.3, a);
  engine::Sequence seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(child, 3, 0.1)).Join(Tweens::LocalMoveX(b, 3, 0.2));
  seq.OnComplete([&] { log.push_back("seq-done"); });
  // Destruction is asked for between frames 2 and 3 and takes effect at the end of frame 3, while
  // all these tweens are still under way.
  Engine::StepFrames(2);
  GameObject::Destroy(a);  // the child goes too
  Engine::Step();
  EXPECT_FALSE(onA.IsActive());  // killed as the object went, at the end of the frame
  EXPECT_FALSE(onChild.IsActive());
  EXPECT_FALSE(plain.IsActive());
  // Ends at frame 14, past the tenth frame where the sequence is due to finish. The log then
  // proves that the killed tween never reported completion and that the sequence still did.
  Engine::StepFrames(11);  // under ASan: any touch of the freed objects fails here
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(b->LocalPosition().x, 3);  // the sequence went on without the child's step
  EXPECT_EQ(log, (Log{"a-kill", "seq-done"}));

  // A colourable component that goes alone is left alone as well.
  auto* look = b->AddComponent<Swatch>();
  // The target is the owning game object, not the component. Destroying the component alone must
  // still end the tween, though its target lives on.
  Tween fade = Tweens::Fade(look, 0, 0.2);
  EXPECT_EQ(fade.Target(), b);
  Engine::Step();
  GameObject::Destroy(look);
  Engine::StepFrames(3);
  EXPECT_FALSE(fade.IsActive());
}

// Passing true jumps the tweens to their end values and fires OnComplete before OnKill. The return
// value counts the tweens killed, here the move and the fade; the one without a target is left
// running.
TEST_F(TweenTest, KillTargetCanCompleteFirst) {
  GameObject* go = GameObject::Create("go");
  Log log;
  Tweens::LocalMove(go, {4, 4, 0}, 1).OnComplete([&] { log.push_back("done"); }).OnKill([&] {
    log.push_back("kill");
  });
  Tweens::Fade(go->AddComponent<Swatch>(), 0.25f, 1);
  Tweens::Value(0, 1, [](float) {}, 1);  // no target
  Engine::StepFrames(3);
  EXPECT_EQ(Tweens::KillTarget(go, true), 2);
  EXPECT_EQ(log, (Log{"done", "kill"}));
  EXPECT_EQ(go->LocalPosition(), (Vec3{4, 4, 0}));
  EXPECT_EQ(go->GetComponent<Swatch>()->color.a, 0.25f);
  EXPECT_EQ(Tweens::KillTarget(go), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 1);

  // No frame is stepped before these two are killed. The slide is killed without completing and
  // leaves x at 4, while the other completes and sets y to 9.
  Tweens::LocalMoveX(go, 9, 1).SetId("slide");
  Tweens::LocalMoveY(go, 9, 1).SetId(7);
  EXPECT_EQ(Tweens::KillId("slide"), 1);
  EXPECT_EQ(Tweens::KillId(7, true), 1);
  EXPECT_EQ(go->LocalPosition(), (Vec3{4, 9, 0}));
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensSafely) {
  Log log;
  float a = 0, b = 0;
  // Declared before they are assigned because the update callback of the first captures both
  // handles by reference and uses them once they are set.
  Tween first, second;
  int updates = 0;
  first = Tweens::Value(0, 1, [&](float v) { a = v; }, 1).OnUpdate([&] {
    // Runs at frame 3, in the middle of the tween pass. The kills take effect at once, so the
    // second does not log second@3, and the tween made here waits for the next pass and logs first
    // at frame 4.
    if (++updates == 3) {
      first.Kill();   // itself, mid-step
      second.Kill();  // one later in this pass: it does not run again
      Tweens::Value(0, 1, [&](float) { log.push_back("new@" + Frame()); }, 1);
    }
  });
  first.OnKill([&] { log.push_back("first-kill@" + Frame()); });
  second = Tweens::Value(0, 1, [&](float v) {
    b = v;
    log.push_back("second@" + Frame());
  }, 1);
  Engine::StepFrames(5);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(log, (Log{"second@1", "second@2", "first-kill@3", "new@4", "new@5"}));

  // A tween that completes itself from its own update ends after that step.
  GameObject* go = GameObject::Create("go");
  int done = 0;
  Tween self;
  // The callback reads the handle through the captured variable, which is assigned by the time the
  // first step runs.
  self = Tweens::LocalMoveX(go, 8, 1).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++done; });
  Engine::Step();
  EXPECT_EQ(go->LocalPosition().x, 8);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(self.IsActive());

  // OnComplete may start the next tween of the same object.
  Tweens::LocalMoveX(go, 0, 0.1).OnComplete([&] { Tweens::LocalMoveX(go, 5, 0.1); });
  Engine::StepFrames(10);
  EXPECT_EQ(go->LocalPosition().x, 5);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScaleAndPauseShiftsTheEnd) {
  GameObject* go = GameObject::Create("go");
  Time::SetTimeScale(0);
  // SetUpdate(true) puts the tween on unscaled time, so it finishes in its ten frames although the
  // time scale is 0.
  Tween unscaled = Tweens::LocalMoveX(go, 5, 0.2).SetUpdate(true);
  Tween scaled = Tweens::LocalMoveY(go, 5, 0.2);
  Engine::StepFrames(10);
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_EQ(go->LocalPosition(), (Vec3{5, 0, 0}));
  EXPECT_TRUE(scaled.IsActive());
  Time::SetTimeScale(1);

  // Four frames before the pause and five after it make nine of ten, an elapsed time of 0.18 s;
  // the five paused frames count for nothing. One more step lands the tween.
  Engine::StepFrames(4);
  scaled.Pause();
  const float y = go->LocalPosition().y;
  Engine::StepFrames(5);
  EXPECT_EQ(go->LocalPosition().y, y);
  EXPECT_FALSE(scaled.IsPlaying());
  scaled.Play();
  Engine::StepFrames(5);
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_NEAR(scaled.Elapsed(), 0.18, 1e-9);
  Engine::Step();
  EXPECT_EQ(go->LocalPosition().y, 5);
}

TEST_F(TweenTest, FromRelativeAndSnapping) {
  GameObject* go = GameObject::Create("go");
  go->SetLocalPosition({2, 188, 0});
  // From swaps the ends: the given value becomes the start and is applied immediately, and the
  // tween runs back to the 188 the object had.
  Tweens::LocalMoveY(go, -250, 0.2).From();
  EXPECT_EQ(go->LocalPosition().y, -250);  // jumps at once
  // Relative makes 5 an offset, so x goes from 2 to 7. After two linear steps of ten it is 2 + 5 *
  // 0.2 = 3.
  Tweens::LocalMoveX(go, 5, 0.2).SetRelative().SetSnapping().SetEase(Ease::Linear);
  Engine::StepFrames(2);
  EXPECT_EQ(go->LocalPosition().x, 3);
  Engine::StepFrames(8);
  EXPECT_EQ(go->LocalPosition(), (Vec3{7, 188, 0}));

  float v = 0;
  // The value given to From replaces the start of 1, and the setter is called with it before any
  // frame runs.
  Tweens::Value(1.0f, 3.0f, [&](float f) { v = f; }, 0.1).From(4.0f);
  EXPECT_EQ(v, 4);
  Engine::StepFrames(5);
  EXPECT_EQ(v, 3);
}

// Runs two animations on one object: a fade left to play by itself and a move started by hand.
TEST_F(TweenTest, TweenAnimationRestartsAndResets) {
  GameObject* go = GameObject::Create("marker");
  auto* look = go->AddComponent<Swatch>();
  auto* fade = go->AddComponent<TweenAnimation>();
  fade->animationType = TweenAnimationType::Fade;
  fade->fromValue = 0;
  fade->toValue = 1;
  fade->duration = 0.2;
  fade->Restart();
  EXPECT_EQ(look->color.a, 0);

  auto* move = go->AddComponent<TweenAnimation>();
  // Switched off after the component is added but before a frame runs, so the move stays still
  // until Restart.
  move->autoPlay = false;
  move->from = {0, -30, 0};
  move->to = {0, 30, 0};
  move->duration = 0.2;
  move->delay = 0.1;
  move->loops = 2;
  move->loopType = LoopType::Yoyo;
  int completes = 0;
  move->onComplete = [&] { ++completes; };
  EXPECT_FALSE(move->IsPlaying());
  move->Restart();
  EXPECT_EQ(go->LocalPosition().y, -30);  // at the start during the delay
  // Five frames of delay and ten of the first loop end at frame 15, where y is 30 and the yoyo
  // turns. The fade has no delay and ended at frame 10.
  Engine::StepFrames(15);
  EXPECT_EQ(go->LocalPosition().y, 30);
  EXPECT_EQ(look->color.a, 1);
  Engine::StepFrames(10);
  EXPECT_EQ(go->LocalPosition().y, -30);
  EXPECT_EQ(completes, 1);

  move->Restart();
  // Seven frames past the delay the move is under way, so the reset really interrupts it. The
  // reset both stops it and puts the start value back, and the 20 frames after it prove that
  // nothing goes on in the background.
  Engine::StepFrames(12);
  EXPECT_TRUE(move->IsPlaying());
  move->ResetToBeginning();
  EXPECT_FALSE(move->IsPlaying());
  EXPECT_EQ(go->LocalPosition().y, -30);
  Engine::StepFrames(20);
  EXPECT_EQ(go->LocalPosition().y, -30);

  // Switched off and on again, an autoplaying animation starts over.
  fade->SetEnabled(false);
  // Set while the fade is off, so the return to 0 on enabling can only come from the animation
  // starting over.
  look->color.a = 0.5f;
  fade->SetEnabled(true);
  EXPECT_EQ(look->color.a, 0);
  EXPECT_TRUE(fade->IsPlaying());
  Engine::StepFrames(10);
  EXPECT_EQ(look->color.a, 1);
  EXPECT_EQ(completes, 1);
}
