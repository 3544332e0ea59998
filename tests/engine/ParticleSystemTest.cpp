/*
 * Drives particle systems through the engine's frame loop and checks their play state, particle
 * counts and drawing. The counts rest on a frame of 0.02 s, so 50 frames make one second, and on
 * the settings the Emitter helper gives a system. RunAndCollect resets the engine, seeds the
 * cosmetic random source and returns particle positions, which lets runs be compared by seed.
 * Drawing is read through a draw list that keeps the sprites and drops the rest.
 */
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;

using ParticleSystemTest = EngineTest;

// The child object is inactive, so its system does not start by itself; what happens to it comes
// from calls on the parent's system. Play(false) leaves it stopped, while a plain Play, Simulate
// and Stop reach it even though its object is off.
TEST_F(ParticleSystemTest, WithChildrenReachesEveryDescendantSystem) {
  GameObject* root = GameObject::Create("burst");
  GameObject* hidden = GameObject::Create("sparks", root);
  hidden->SetActive(false);
  ParticleSystem* top = root->AddComponent<ParticleSystem>();
  ParticleSystem* below = hidden->AddComponent<ParticleSystem>();

  top->Play(false);
  EXPECT_TRUE(top->IsPlaying());
  EXPECT_TRUE(below->IsStopped());
  top->Play();
  EXPECT_TRUE(below->IsPlaying());

  top->Simulate(1.5);
  EXPECT_TRUE(below->IsPaused());
  // The false asks for no restart, so the half second is added to the 1.5 already simulated, which
  // gives 2.0.
  top->Simulate(0.5, true, false);
  EXPECT_DOUBLE_EQ(below->SimulationTime(), 2.0);
  top->Stop();
  EXPECT_TRUE(top->IsStopped());
  EXPECT_TRUE(below->IsStopped());
}

namespace {

struct Sprites : engine::DrawList {
  std::vector<engine::SpriteDraw> sprites;
  void BeginCamera(const engine::Rect&, bool, engine::Color) override {}
  void Sprite(const engine::SpriteDraw& d) override { sprites.push_back(d); }
  void Polyline(const std::vector<engine::Vec2>&, float, engine::Color) override {}
  void Text(const engine::TextDraw&) override {}
  void FillRect(const engine::Rect&, engine::Color) override {}
};

// At 0.02 s a frame, 25 particles a second make half a particle per frame. The lifetime of 10 s
// outlasts the frames run with these settings, so no particle dies of age before a test clears
// them or changes the settings.
ParticleSystem* Emitter(GameObject* go) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 5;
  ps->rateOverTime = 25;
  ps->startLifetime = 10;
  ps->duration = 1;
  return ps;
}

std::vector<engine::Vec3> RunAndCollect(uint64_t cosmeticSeed) {
  engine::Engine::Reset();
  engine::Random::Cosmetic().Seed(cosmeticSeed);
  GameObject* go = GameObject::Create("fx");
  ParticleSystem* ps = Emitter(go);
  ps->gravity = 100;
  ps->shapeRadius = 5;
  engine::Engine::StepFrames(30);
  std::vector<engine::Vec3> out;
  for (const auto& p : ps->Particles()) out.push_back(p.position);
  return out;
}

}  // namespace

TEST_F(ParticleSystemTest, EmitsBurstsAndARateWhilePlayingAndEndsWhenOneShotIsOver) {
  GameObject* go = GameObject::Create("fx");
  ParticleSystem* ps = Emitter(go);
  EXPECT_TRUE(ps->IsPlaying());  // plays on awake
  engine::Engine::Step();
  EXPECT_EQ(ps->ParticleCount(), 5);  // the burst, then half a particle owed by the rate
  engine::Engine::StepFrames(49);     // one second in all
  EXPECT_NEAR(ps->ParticleCount(), 5 + 25, 1);
  engine::Engine::StepFrames(2);  // a new cycle: a new burst
  // Two frames at half a particle each add one, and the new cycle's burst adds five: 30 becomes
  // 36.
  EXPECT_NEAR(ps->ParticleCount(), 5 + 25 + 5 + 1, 1);

  ps->Stop();  // stops emitting; the particles live on
  const int alive = ps->ParticleCount();
  engine::Engine::StepFrames(5);
  EXPECT_EQ(ps->ParticleCount(), alive);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);

  ps->loop = false;
  ps->startLifetime = 0.2f;
  ps->randomness = 0;
  ps->Play();
  engine::Engine::StepFrames(50);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_GT(ps->ParticleCount(), 0);
  engine::Engine::StepFrames(15);  // the last particles have had their 0.2 s
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsStopped());

  // By 0.5 s the burst has outlived its 0.2 s; the particles left come from the rate, about 25 *
  // 0.2 = 5.
  ps->Simulate(0.5);
  EXPECT_TRUE(ps->IsPaused());
  const int frozen = ps->ParticleCount();
  EXPECT_GT(frozen, 0);
  engine::Engine::StepFrames(3);
  EXPECT_EQ(ps->ParticleCount(), frozen);
  go->SetActive(false);  // leaving the scene clears and stops it
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, ParticlesComeOnlyFromTheCosmeticSourceAndRepeatWithItsSeed) {
  engine::Random::Gameplay().Seed(77);
  const engine::Random before = engine::Random::Gameplay();
  const auto a = RunAndCollect(9);
  const auto b = RunAndCollect(9);
  const auto c = RunAndCollect(10);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);

  // The gameplay source was reset by the runs; run once more from a known gameplay state.
  engine::Engine::Reset();
  engine::Random::Gameplay().Seed(77);
  GameObject* go = GameObject::Create("fx");
  Emitter(go);
  engine::Engine::StepFrames(30);
  engine::Random copy = before;
  // Both generators started from seed 77, so equal next numbers show that the particles drew none
  // from the gameplay source.
  EXPECT_EQ(engine::Random::Gameplay().NextUInt(), copy.NextUInt());
}

TEST_F(ParticleSystemTest, ParticlesFallAndDrawWithColourAndSizeOverLife) {
  engine::Screen::SetSize(720, 1280);
  GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 640;
  GameObject* go = GameObject::Create("fx");
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->burstCount = 1;
  ps->randomness = 0;
  ps->startLifetime = 1;
  ps->startSpeed = 0;
  ps->gravity = 50;
  ps->startSize = 20;
  ps->endSize = 10;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  ps->sprite = "fx/dot";
  engine::Engine::StepFrames(26);  // the particle is 0.5 s old
  ASSERT_EQ(ps->ParticleCount(), 1);
  // Gravity of 50 over 0.5 s gives a fall of 25 units a second; the start speed is 0, so nothing
  // else moves the particle.
  EXPECT_LT(ps->Particles()[0].velocity.y, -24);
  EXPECT_LT(ps->Particles()[0].position.y, 0);
  Sprites out;
  engine::RenderPipeline::Render(out);
  ASSERT_EQ(out.sprites.size(), 1u);
  EXPECT_EQ(out.sprites[0].sprite, "fx/dot");
  // Halfway through a life of 1 s: size 20 to 10 gives 15, and red and alpha from 1 to 0 give 0.5.
  EXPECT_NEAR(out.sprites[0].size.x, 15, 0.01);
  EXPECT_NEAR(out.sprites[0].color.r, 0.5f, 0.01);
  EXPECT_NEAR(out.sprites[0].color.a, 0.5f, 0.01);
}
