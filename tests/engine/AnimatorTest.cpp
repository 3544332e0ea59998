#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineFixture.h"

using engine::Animator;
using engine::GameObject;

namespace {

// The chip's animation states as the board uses them.
class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    anim = GameObject::Create("chip")->AddComponent<Animator>();
    anim->AddState("Idle");
    anim->AddState("NoMotion");
    anim->AddState("Bounce", 0.3, "Idle");
    anim->AddState("Click", 0.5, "Idle");
    anim->AddState("Hint");
    anim->AddTriggerTransition("", "setBounce", "Bounce");
    anim->AddTriggerTransition("Idle", "setClick", "Click");
    anim->AddTriggerTransition("", "StopIdle", "NoMotion");
    anim->AddTriggerTransition("NoMotion", "SetIdle", "Idle");
    anim->AddBoolTransition("Idle", "isHint", true, "Hint");
    anim->AddBoolTransition("Hint", "isHint", false, "Idle");
    anim->onStateChanged = [this](const std::string& s) { entered.push_back(s); };
  }
  Animator* anim = nullptr;
  std::vector<std::string> entered;
};

}  // namespace

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndTimedStatesReturnOnTheirOwn) {
  EXPECT_EQ(anim->CurrentState(), "Idle");  // the first state, before any frame
  engine::Engine::Step();
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle"}));

  anim->SetTrigger("setBounce");
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Bounce"));
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_FALSE(anim->IsTriggerSet("setBounce"));  // used up
  // 0.3 s at 50 frames per second: back to Idle on the 15th frame.
  engine::Engine::StepFrames(14);
  EXPECT_TRUE(anim->IsInState("Bounce"));
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Idle"));

  // A trigger no transition of the current state uses waits for one that does.
  anim->SetTrigger("StopIdle");
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("NoMotion"));
  anim->SetTrigger("setClick");
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(anim->IsInState("NoMotion"));
  EXPECT_TRUE(anim->IsTriggerSet("setClick"));
  anim->SetTrigger("SetIdle");
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Idle"));
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Click"));
  anim->ResetTrigger("setClick");

  // Time scale stretches a timed state: 0.5 s at half speed is 50 frames.
  engine::Time::SetTimeScale(0.5);
  engine::Engine::StepFrames(49);
  EXPECT_TRUE(anim->IsInState("Click"));
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolsHoldAStateAndPlayJumpsStraightThere) {
  engine::Engine::Step();
  EXPECT_FALSE(anim->GetBool("isHint"));
  anim->SetBool("isHint", true);
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(anim->IsInState("Hint"));
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Hint"}));  // entered once, not each frame
  anim->SetBool("isHint", false);
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Idle"));

  anim->Play("NoMotion");
  EXPECT_TRUE(anim->IsInState("NoMotion"));
  EXPECT_TRUE(anim->HasState("NoMotion"));
  EXPECT_FALSE(anim->IsPlaying());  // an untimed state
  anim->Play("Nowhere");
  EXPECT_TRUE(anim->IsInState("NoMotion"));
  EXPECT_FALSE(anim->HasState("Nowhere"));
  engine::Engine::StepFrames(5);
  EXPECT_NEAR(anim->StateTime(), 0.1, 1e-9);
  anim->Play("NoMotion");  // playing the current state starts it over
  EXPECT_DOUBLE_EQ(anim->StateTime(), 0);
}

TEST_F(AnimatorTest, TriggerAndBoolNamesAreNoStatesAndAListenerMayTellNewNames) {
  anim->SetTrigger("ghost");
  anim->SetBool("flag", true);
  EXPECT_FALSE(anim->HasState("ghost"));
  EXPECT_FALSE(anim->HasState("flag"));
  anim->Play("ghost");
  EXPECT_EQ(anim->CurrentState(), "Idle");
  // The name handed to the listener stays good while it tells the animator many more.
  std::string seen;
  anim->onStateChanged = [&](const std::string& s) {
    for (int i = 0; i < 100; ++i) anim->SetBool("b" + std::to_string(i), true);
    seen = s;
  };
  anim->Play("Hint");
  EXPECT_EQ(seen, "Hint");
  EXPECT_TRUE(anim->GetBool("b99"));
}

TEST_F(AnimatorTest, AnIdleAnimatorSleepsUntilToldSomethingAndATimedStateKeepsItAwake) {
  const engine::World& world = engine::World::Get();
  engine::Engine::StepFrames(2);
  EXPECT_EQ(world.ListedCount(1), 0u);  // in Idle with nothing to do: out of the walk
  anim->SetTrigger("setBounce");
  EXPECT_EQ(world.ListedCount(1), 1u);
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Bounce"));
  engine::Engine::StepFrames(5);
  EXPECT_EQ(world.ListedCount(1), 1u);  // a timed state runs out on its own
  engine::Engine::StepFrames(9);
  EXPECT_TRUE(anim->IsInState("Bounce"));
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Idle"));  // on the 15th frame, as when it never slept
  engine::Engine::StepFrames(2);
  EXPECT_EQ(world.ListedCount(1), 0u);
  anim->Play("Hint");
  EXPECT_TRUE(anim->IsInState("Hint"));
  anim->SetBool("isHint", false);
  engine::Engine::Step();
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnimatorsSharingADefinitionKeepTheirOwnValuesAndANewStateGivesACopy) {
  auto def = std::make_shared<engine::AnimatorDefinition>();
  def->AddState("Idle");
  def->AddState("Bounce", 0.3, "Idle");
  def->AddTriggerTransition("", "setBounce", "Bounce");
  def->AddBoolTransition("Idle", "isHint", true, "Bounce");
  Animator* a = GameObject::Create("a")->AddComponent<Animator>();
  Animator* b = GameObject::Create("b")->AddComponent<Animator>();
  a->UseDefinition(def);
  b->UseDefinition(def);
  engine::Engine::Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  // Names the definition does not know stay with the one animator told them.
  a->SetTrigger("SetIdle");
  a->SetBool("extra", true);
  EXPECT_TRUE(a->IsTriggerSet("SetIdle"));
  EXPECT_FALSE(b->IsTriggerSet("SetIdle"));
  EXPECT_FALSE(b->GetBool("extra"));
  a->SetTrigger("setBounce");
  engine::Engine::Step();
  EXPECT_TRUE(a->IsInState("Bounce"));
  EXPECT_TRUE(b->IsInState("Idle"));
  // A new state and transition on one shared animator change it alone, and
  // keep the names it was told.
  a->AddState("Spin");
  a->AddTriggerTransition("", "SetIdle", "Spin");
  engine::Engine::Step();
  EXPECT_TRUE(a->IsInState("Spin"));
  EXPECT_TRUE(a->GetBool("extra"));
  EXPECT_FALSE(b->HasState("Spin"));
  b->SetTrigger("SetIdle");
  engine::Engine::Step();
  EXPECT_TRUE(b->IsInState("Idle"));
}
