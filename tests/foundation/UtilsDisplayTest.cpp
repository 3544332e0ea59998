/*
 * Checks the Utils helpers that act on an object tree or ask the device: renderers, layers,
 * particles, tween resets, UI hits, system version and vibration. The fixture builds a small tree
 * in which some objects are inactive themselves and one only through its parent, since the helpers
 * differ in which descendants they reach. Where the engine reads outside state, the tests put in
 * their own hit provider, version string or log sink.
 */
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/IResettableAnimation.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenAnimation.h"
#include "engine/UiHitTest.h"
#include "foundation/Utils.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::SpriteRenderer;

namespace {

// Counts resets and plays, and notes whether it was enabled at the moment of the reset, which is
// how a test can tell the order of the two steps.
class FakeTween : public engine::Component, public engine::IResettableAnimation {
 public:
  int resets = 0;
  bool enabledAtReset = true;
  int plays = 0;
  void ResetToBeginning() override {
    ++resets;
    enabledAtReset = Enabled();
  }
  void Play() override { ++plays; }
};

// root (active)
//   a (active)
//     a1 (inactive)
//   b (inactive)
//     b1 (active itself, inactive through b)
class UtilsDisplayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("root");
    a = GameObject::Create("a", root);
    a1 = GameObject::Create("a1", a);
    b = GameObject::Create("b", root);
    b1 = GameObject::Create("b1", b);
    all = {root, a, a1, b, b1};
    for (GameObject* o : all) {
      o->AddComponent<SpriteRenderer>("sprite");
      o->AddComponent<ParticleSystem>();
    }
    // Switched off only after every object has its components. b1 is never switched off itself, so
    // it tells a check of the object's own flag from one of the whole chain of parents.
    a1->SetActive(false);
    b->SetActive(false);
  }
  static bool RendererOn(GameObject* o) { return o->GetComponent<SpriteRenderer>()->Enabled(); }
  static bool Playing(GameObject* o) { return o->GetComponent<ParticleSystem>()->IsPlaying(); }

  GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr;
  std::vector<GameObject*> all;
};

}  // namespace

// The two helpers are not mirror images: enabling reaches inactive objects too, disabling passes
// them by. After both calls a1, b and b1 are therefore still on.
TEST_F(UtilsDisplayTest, SpriteRenderersOnForAllOffForActiveOnly) {
  for (GameObject* o : all) o->GetComponent<SpriteRenderer>()->SetEnabled(false);
  Utils::EnableAllSpriteRenderer(root);
  for (GameObject* o : all) EXPECT_TRUE(RendererOn(o)) << o->Name();

  Utils::DisableAllSpriteRenderer(root);
  EXPECT_FALSE(RendererOn(root));
  EXPECT_FALSE(RendererOn(a));
  EXPECT_TRUE(RendererOn(a1));
  EXPECT_TRUE(RendererOn(b));
  EXPECT_TRUE(RendererOn(b1));
}

TEST_F(UtilsDisplayTest, LayersAndParticlesReachTheActiveDescendants) {
  Utils::SetLayers(root, 5);
  EXPECT_EQ(root->Layer(), 5);
  EXPECT_EQ(a->Layer(), 5);
  // Inactive objects keep the layer 0 they started with.
  EXPECT_EQ(a1->Layer(), 0);
  EXPECT_EQ(b1->Layer(), 0);

  Utils::PlayChildrenParticleSystem(root);
  EXPECT_TRUE(Playing(root));
  EXPECT_TRUE(Playing(a));
  EXPECT_FALSE(Playing(a1));
  EXPECT_FALSE(Playing(b1));

  ParticleSystem* p = a->GetComponent<ParticleSystem>();
  // Simulating leaves the system paused at 2.5 s, so the restart has both a pause to lift and a
  // time to set back to 0.
  p->Simulate(2.5);
  EXPECT_TRUE(p->IsPaused());
  Utils::RestartChildrenParticleSystem(root);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_DOUBLE_EQ(p->SimulationTime(), 0);
  EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(UtilsDisplayTest, ResetTweenerResetsAndEnablesTheObjectsOwnAnimations) {
  FakeTween* own = root->AddComponent<FakeTween>();
  FakeTween* child = a->AddComponent<FakeTween>();
  // Starts disabled, so that the enabling done by the reset can be seen.
  own->SetEnabled(false);
  Utils::ResetTweener(root);
  EXPECT_EQ(own->resets, 1);
  EXPECT_FALSE(own->enabledAtReset);  // reset first, then switched on
  EXPECT_TRUE(own->Enabled());
  EXPECT_EQ(own->plays, 1);
  // Unlike the helpers above, this one stays on the object it is given.
  EXPECT_EQ(child->resets, 0);
}

TEST_F(UtilsDisplayTest, ResetTweenerPlaysAFinishedAnimationAgainFromItsStart) {
  auto* anim = root->AddComponent<engine::TweenAnimation>();
  anim->animationType = engine::TweenAnimationType::Scale;
  anim->from = {1, 1, 1};
  anim->to = {2, 2, 2};
  anim->duration = 0.1;
  // Ten frames are 0.2 s, twice the duration, so the animation has finished at scale 2.
  engine::Engine::StepFrames(10);
  ASSERT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(root->LocalScale().x, 2);
  Utils::ResetTweener(root);
  // Already back at the start value before any frame has run.
  EXPECT_FLOAT_EQ(root->LocalScale().x, 1);
  EXPECT_TRUE(anim->IsPlaying());
  engine::Engine::StepFrames(10);
  EXPECT_FLOAT_EQ(root->LocalScale().x, 2);
}

// A missing object changes nothing, neither on any object there is nor in the log.
TEST_F(UtilsDisplayTest, MissingObjectsAreLeftAlone) {
  FakeTween* tween = root->AddComponent<FakeTween>();
  // Sets up a state that any of the calls below would disturb if it reached the tree: renderers
  // off, a layer other than the 3 passed in, a paused system and a disabled tween.
  tween->SetEnabled(false);
  a->GetComponent<SpriteRenderer>()->SetEnabled(false);
  b1->GetComponent<SpriteRenderer>()->SetEnabled(false);
  for (GameObject* o : all) o->SetLayer(2);
  ParticleSystem* paused = a->GetComponent<ParticleSystem>();
  paused->Simulate(1.5);
  ASSERT_TRUE(paused->IsPaused());
  // One line for each object, so a failed comparison shows which object changed and how.
  const auto state = [this] {
    std::vector<std::string> seen;
    for (GameObject* o : all)
      seen.push_back(o->Name() + (RendererOn(o) ? " on" : " off") + " layer " + std::to_string(o->Layer()) +
                     (Playing(o) ? " playing" : "") + (o->GetComponent<ParticleSystem>()->IsPaused() ? " paused" : ""));
    return seen;
  };
  const std::vector<std::string> before = state();

  nettest::LogCatcher log;
  Utils::EnableAllSpriteRenderer(nullptr);
  Utils::DisableAllSpriteRenderer(nullptr);
  Utils::SetLayers(nullptr, 3);
  Utils::ResetTweener(nullptr);
  Utils::PlayChildrenParticleSystem(nullptr);
  Utils::RestartChildrenParticleSystem(nullptr);
  // Lets a frame pass, so that an effect put off until the next update would be seen too.
  engine::Engine::Step();

  EXPECT_EQ(state(), before);
  EXPECT_DOUBLE_EQ(paused->SimulationTime(), 1.5);
  EXPECT_EQ(tween->resets, 0);
  EXPECT_EQ(tween->plays, 0);
  EXPECT_FALSE(tween->Enabled());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(UtilsDisplayTest, UiHitNeedsMoreThanOneElement) {
  EXPECT_FALSE(Utils::IsUGUIHit({10, 20}));  // no event system
  engine::Vec2 asked;
  int hits = 1;
  // The provider reads hits by reference, so changing the variable changes its next answer. One
  // element under the point is not yet a hit; two are.
  engine::UiHitTest::SetProvider([&](engine::Vec2 p) {
    asked = p;
    return hits;
  });
  EXPECT_FALSE(Utils::IsUGUIHit({10, 20}));
  EXPECT_EQ(asked, engine::Vec2(10, 20));
  hits = 2;
  EXPECT_TRUE(Utils::IsUGUIHit({10, 20}));
}

TEST_F(UtilsDisplayTest, SystemVersionComparesThreeIntegerParts) {
  EXPECT_FALSE(engine::Device::SystemVersion().empty());  // uname's release
  // The number is read from behind the leading words, here 12.1.3.
  engine::Device::SetSystemVersionOverride("iPhone OS 12.1.3");
  struct Case {
    const char* version;
    bool atLeast;
  };
  // Parts are compared from the left and the first difference decides: 12.2 fails on 2 against 1,
  // and 11.9.9 passes on 11 alone. Missing or unreadable parts count as 0, so 12 is 12.0.0 and x.y
  // is 0.0.0.
  for (const Case& c : std::vector<Case>{{"12", true},
                                         {"12.1.3", true},
                                         {"12.1.4", false},
                                         {"12.2", false},
                                         {"11.9.9", true},
                                         {"13", false},
                                         {"12.1.3.9", true},  // a fourth part is not looked at
                                         {"x.y", true}}) {
    EXPECT_EQ(Utils::IsEqualOrHighlIOSVersion(c.version), c.atLeast) << c.version;
  }
  // The unreadable part makes this 10.0.0, enough for 10 but not for 10.0.1.
  engine::Device::SetSystemVersionOverride("iOS 10.beta");
  EXPECT_TRUE(Utils::IsEqualOrHighlIOSVersion("10"));
  EXPECT_FALSE(Utils::IsEqualOrHighlIOSVersion("10.0.1"));
}

TEST_F(UtilsDisplayTest, VibrateIsADebugLineOnDesktop) {
  std::vector<std::string> lines;
  // The level is kept for restoring, as it is shared by the whole process. It is lowered to Debug
  // so that the line gets through.
  const engine::LogLevel old = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Debug);
  engine::Log::SetSink([&](engine::LogLevel, const std::string& m) { lines.push_back(m); });
  Utils::StartVibrate();
  // The sink refers to the local list, so it is taken out before the list goes.
  engine::Log::SetSink({});
  engine::Log::SetLevel(old);
  EXPECT_EQ(lines, std::vector<std::string>{"device: vibrate"});
}
