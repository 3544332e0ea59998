/*
 * Plays punch and shake tweens frame by frame and checks the path they take as well as where they
 * end. A table pairs each effect with the property it moves, and one helper resets the engine,
 * seeds the cosmetic random source, runs a tween to completion and records its offsets. The later
 * tests drive single tweens by hand to cover delay, killing, sequences and the loss of the target.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;

namespace {

// The getter and setter are member pointers to the property that `make` animates, so the same loop
// can test position and scale.
struct Kind {
  const char* name;
  std::function<Tween(GameObject*, Vec3 size)> make;  // size: the punch or the strength
  Vec3 (GameObject::*read)() const;
  void (GameObject::*write)(Vec3);
};

// The order matters: the shake test below picks ShakePosition by its index, 2.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"PunchPosition", [](GameObject* go, Vec3 s) { return Tweens::PunchPosition(go, s, 1.0); },
       &GameObject::LocalPosition, &GameObject::SetLocalPosition},
      {"PunchScale", [](GameObject* go, Vec3 s) { return Tweens::PunchScale(go, s, 1.0, 6, 0.5f); },
       &GameObject::LocalScale, &GameObject::SetLocalScale},
      {"ShakePosition", [](GameObject* go, Vec3 s) { return Tweens::ShakePosition(go, 1.0, s); },
       &GameObject::LocalPosition, &GameObject::SetLocalPosition},
      {"ShakeScale", [](GameObject* go, Vec3 s) { return Tweens::ShakeScale(go, 1.0, s, 20, 30); },
       &GameObject::LocalScale, &GameObject::SetLocalScale},
  };
  return kinds;
}

// Plays one tween out, frame by frame: the offsets from the start per frame.
struct Played {
  std::vector<Vec3> offsets;
  Vec3 end{};
  bool completed = false;
  int frames = 0;
};

// The reset comes first, so the seed and the new object apply to a fresh engine. The start is away
// from zero and differs per axis, so a tween that wrote bare offsets instead of adding them to the
// start would be noticed.
Played Play(const Kind& kind, Vec3 size, uint64_t seed) {
  Engine::Reset();
  engine::Random::Cosmetic().Seed(seed);
  GameObject* go = GameObject::Create("target");
  const Vec3 start{3, -2, 1};
  (go->*kind.write)(start);
  Played run;
  kind.make(go, size).OnComplete([&] { run.completed = true; });
  // The cap of 200 frames is four seconds for a one-second tween; one that does not complete ends
  // the loop here and fails on `completed` instead of hanging.
  while (!run.completed && run.frames < 200) {
    Engine::Step();
    ++run.frames;
    run.offsets.push_back((go->*kind.read)() - start);
  }
  run.end = (go->*kind.read)();
  return run;
}

}  // namespace

using PunchShakeTest = EngineTest;

TEST_F(PunchShakeTest, SwingsWithinItsSizeAndEndsExactlyOnTheStart) {
  const Vec3 size{40, 20, 0};
  for (const Kind& kind : Kinds()) {
    const Played run = Play(kind, size, 7);
    EXPECT_TRUE(run.completed) << kind.name;
    EXPECT_EQ(run.frames, 50) << kind.name;  // one second of 1/50 s frames
    EXPECT_EQ(run.end, (Vec3{3, -2, 1})) << kind.name;
    float peak = 0;  // of the swing measured in sizes
    int turns = 0;
    for (size_t i = 0; i < run.offsets.size(); ++i) {
      const Vec3 o = run.offsets[i];
      EXPECT_LE(std::abs(o.x), size.x + 1e-3f) << kind.name << " frame " << i;
      EXPECT_LE(std::abs(o.y), size.y + 1e-3f) << kind.name << " frame " << i;
      EXPECT_EQ(o.z, 0.0f) << kind.name;
      // Each axis counts as a fraction of its own size: an offset of (28, 14) is 0.7 on both,
      // about 0.99 together. The z axis is left out because its size is 0.
      peak = std::max(peak, std::hypot(o.x / size.x, o.y / size.y));
      // A turn is a change of sign in x between two frames, with zero counted on the negative
      // side.
      if (i > 0 && (o.x > 0) != (run.offsets[i - 1].x > 0)) ++turns;
    }
    // It really swings: near its full size at least once, and back and forth.
    EXPECT_GT(peak, 0.9f) << kind.name;
    EXPECT_GE(turns, 3) << kind.name;
  }
}

TEST_F(PunchShakeTest, PunchGoesOutAlongThePunchFirstAndElasticityZeroNeverGoesBehind) {
  GameObject* go = GameObject::Create("button");
  Tweens::PunchScale(go, {0.3f, 0.3f, 0}, 0.5, 10, 0);
  float least = 1;
  // 25 frames of 1/50 s are the punch's whole 0.5 s, so the scale must be back at 1 afterwards.
  for (int i = 0; i < 25; ++i) {
    Engine::Step();
    if (i == 1) {
      EXPECT_GT(go->LocalScale().x, 1.05f);  // out first
    }
    least = std::min(least, go->LocalScale().x);
  }
  EXPECT_GE(least, 1.0f);
  EXPECT_EQ(go->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(PunchShakeTest, ShakeRepeatsWithTheSameCosmeticSeedAndLeavesTheGameplaySourceAlone) {
  const Kind& shake = Kinds()[2];
  const Played a = Play(shake, {10, 10, 5}, 42);
  const uint32_t gameplayNext = engine::Random::Gameplay().NextUInt();
  const Played b = Play(shake, {10, 10, 5}, 42);
  EXPECT_EQ(engine::Random::Gameplay().NextUInt(), gameplayNext);  // the same draw as after a fresh reset
  const Played c = Play(shake, {10, 10, 5}, 43);
  // Stops the test on unequal lengths, as the loop indexes both lists by the length of the first.
  ASSERT_EQ(a.offsets.size(), b.offsets.size());
  for (size_t i = 0; i < a.offsets.size(); ++i) EXPECT_EQ(a.offsets[i], b.offsets[i]) << i;
  EXPECT_NE(a.offsets, c.offsets);
}

TEST_F(PunchShakeTest, GoesWithTheTweenMachinery) {
  GameObject* go = GameObject::Create("coin");
  bool completed = false, killed = false;
  Tweens::ShakePosition(go, 0.2, {5, 5, 0}).SetDelay(0.1).OnComplete([&] { completed = true; });
  // The delay of 0.1 s takes these 5 frames and the shake of 0.2 s the next 10.
  Engine::StepFrames(5);
  EXPECT_EQ(go->LocalPosition(), Vec3{});  // still waiting out its delay
  Engine::StepFrames(10);
  EXPECT_TRUE(completed);
  EXPECT_EQ(go->LocalPosition(), Vec3{});

  Tweens::PunchPosition(go, {0, 30, 0}, 1.0).OnKill([&] { killed = true; });
  Engine::StepFrames(3);
  EXPECT_TRUE(Tweens::IsTweening(go));
  // The count is 1 because the shake above has completed and is no longer there to kill.
  EXPECT_EQ(Tweens::KillTarget(go), 1);
  EXPECT_TRUE(killed);

  // In a sequence, after a move; and it dies with its object.
  engine::Sequence s = Tweens::Sequence();
  // 0.1 s and 0.2 s are 5 and 10 frames, so 16 leave one to spare. The move has an absolute
  // target, so where the killed punch left the coin does not matter.
  s.Append(Tweens::LocalMove(go, {10, 0, 0}, 0.1)).Append(Tweens::PunchScale(go, {1, 1, 0}, 0.2));
  Engine::StepFrames(16);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(go->LocalPosition(), (Vec3{10, 0, 0}));
  EXPECT_EQ(go->LocalScale(), (Vec3{1, 1, 1}));
  Tween late = Tweens::ShakeScale(go, 1.0, {1, 1, 0});
  GameObject::Destroy(go);
  // Two frames are far short of the shake's 50, so it is the object's end that stops the tween,
  // not its own.
  Engine::StepFrames(2);
  EXPECT_FALSE(late.IsActive());
  // A null target gives an inactive tween.
  EXPECT_FALSE(Tweens::PunchScale(nullptr, {1, 1, 1}, 1.0).IsActive());
}
