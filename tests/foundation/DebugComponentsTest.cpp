/*
 * Drives small debugging components with simulated key presses and reads the result from animators
 * and a label. Keys are queued, a frame is stepped, then the releases are queued and another frame
 * is stepped, since the components act on release. Each table row starts from a reset engine, so
 * keys and objects from one row do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "foundation/AgeGateSample.h"
#include "foundation/BranchTest.h"
#include "foundation/CroppedSprite.h"
#include "foundation/MoPubPrebuildProcess.h"
#include "foundation/SaveLocalTable.h"
#include "foundation/TestAnimator.h"
#include "foundation/TestPerformance.h"
#include "support/EngineFixture.h"

using engine::Animator;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;

namespace {

class DebugComponentsTest : public EngineTest {
 protected:
  // Presses the keys in one frame and lets them go in the next.
  static void Tap(const std::vector<KeyCode>& keys) {
    // Queued keys take effect in the next step, so press and release need a step each.
    for (KeyCode k : keys) Input::QueueKey(k, true);
    engine::Engine::Step();
    for (KeyCode k : keys) Input::QueueKey(k, false);
    engine::Engine::Step();
  }

  // An animator with the two states and no transitions, so what the keys
  // set stays to be read.
  static Animator* MakeAnimator() {
    // Busy is added first and is the state the animator starts in; "Idle" in a result therefore
    // means that a key switched it.
    Animator* ani = GameObject::Create("chip")->AddComponent<Animator>();
    ani->AddState("Busy");
    ani->AddState("Idle");
    return ani;
  }
};

// Sums up the state, both triggers and the hint flag in one string, so a comparison also catches
// an effect that should not have happened: "Busy hint" rules out a click.
std::string Seen(const Animator& ani) {
  std::string out = ani.CurrentState();
  if (ani.IsTriggerSet("setClick")) out += " click";
  if (ani.IsTriggerSet("setBounce")) out += " bounce";
  if (ani.GetBool("isHint")) out += " hint";
  return out;
}

}  // namespace

TEST_F(DebugComponentsTest, TestAnimatorActsOnReleaseWithTheLowestKeyOnly) {
  struct Case {
    std::vector<KeyCode> keys;
    bool hintBefore;
    std::string seen;
  };
  const Case cases[] = {
      {{KeyCode::Alpha1}, false, "Busy click"},
      {{KeyCode::Alpha2}, false, "Busy hint"},
      {{KeyCode::Alpha3}, false, "Busy bounce"},
      {{KeyCode::Alpha4}, true, "Busy"},
      {{KeyCode::Alpha5}, false, "Idle"},
      {{KeyCode::Alpha3, KeyCode::Alpha2}, false, "Busy hint"},  // one action a frame: 2 before 3
      {{KeyCode::Alpha6}, false, "Busy"},
      {{KeyCode::Space}, true, "Busy hint"},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    Animator* a = MakeAnimator();
    Animator* b = MakeAnimator();
    // The flag starts on where a key should clear it (4) or leave it alone (Space), and off where
    // key 2 should set it.
    a->SetBool("isHint", c.hintBefore);
    b->SetBool("isHint", c.hintBefore);
    auto* tool = GameObject::Create("TestAnimator")->AddComponent<TestAnimator>();
    // Destroyed only after it has been put in the list, so the list really holds an entry whose
    // object is gone. It sits before b, so b's result shows that the loop carried on past it.
    Animator* gone = MakeAnimator();
    tool->testAnimators = {a, nullptr, gone, b};  // empty and destroyed entries are passed over
    GameObject::Destroy(gone->gameObject());
    for (KeyCode k : c.keys) Input::QueueKey(k, true);
    engine::Engine::Step();
    EXPECT_EQ(Seen(*a), std::string("Busy") + (c.hintBefore ? " hint" : "")) << "a press alone does nothing";
    for (KeyCode k : c.keys) Input::QueueKey(k, false);
    engine::Engine::Step();
    EXPECT_EQ(Seen(*a), c.seen) << static_cast<int>(c.keys[0]);
    EXPECT_EQ(Seen(*b), c.seen) << static_cast<int>(c.keys[0]);
  }
}

// Unlike the animator tool, keys released together all act, in ascending order: 1 sets DejaVu,
// then 2 sets Mono, which stays. A key without a matching font leaves the label's font empty.
TEST_F(DebugComponentsTest, TestPerformanceGivesTheLabelTheFontOfTheReleasedKey) {
  struct Case {
    std::vector<std::string> fonts;
    std::vector<KeyCode> keys;
    std::string font;
  };
  const Case cases[] = {
      {{"DejaVu", "Mono"}, {KeyCode::Alpha1}, "DejaVu"},
      {{"DejaVu", "Mono"}, {KeyCode::Alpha2}, "Mono"},
      {{"DejaVu", "Mono"}, {KeyCode::Alpha1, KeyCode::Alpha2}, "Mono"},  // the second is left
      {{"DejaVu", "Mono"}, {KeyCode::Alpha3}, ""},
      {{"DejaVu"}, {KeyCode::Alpha2}, ""},  // no second font
      {{}, {KeyCode::Alpha1}, ""},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    auto* label = GameObject::Create("label")->AddComponent<engine::Text>();
    auto* tool = GameObject::Create("TestPerformance")->AddComponent<TestPerformance>();
    tool->test = c.fonts;
    tool->testLabel = label;
    Tap(c.keys);
    EXPECT_EQ(label->font, c.font) << c.fonts.size() << " " << static_cast<int>(c.keys[0]);
  }
}

// Asks only that these types can be created, called and stepped for three frames without
// disturbing their object.
TEST_F(DebugComponentsTest, TheLeftoverShellsRunOnAnObjectThroughFrames) {
  GameObject* holder = GameObject::Create("leftovers");
  holder->AddComponent<AgeGateSample>()->OnPressAgeAskAccpet();
  holder->AddComponent<SaveLocalTable>();
  holder->AddComponent<CroppedSprite>();
  MoPubPrebuildProcess step;
  step.Excute();
  [[maybe_unused]] BranchTest branch;
  engine::Engine::StepFrames(3);
  EXPECT_TRUE(holder->ActiveSelf());
}
