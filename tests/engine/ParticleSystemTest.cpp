#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;

using ParticleSystemTest = EngineTest;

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
  top->Simulate(0.5, true, false);
  EXPECT_DOUBLE_EQ(below->SimulationTime(), 2.0);
  top->Stop();
  EXPECT_TRUE(top->IsStopped());
  EXPECT_TRUE(below->IsStopped());
}
