/*
 * Fixes the order of work within one engine frame and shows that a run can be repeated exactly.
 * Callbacks of each kind append a word to one shared list, which is compared with the expected
 * sequence. The second test plays a random walk twice from a reset engine and compares the
 * positions.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {

std::vector<std::string> g_order;

class Phases : public Component {
 public:
  void Update() override { g_order.push_back("update"); }
  void LateUpdate() override { g_order.push_back("late"); }
  void OnDestroy() override { g_order.push_back("destroyed"); }
};

Routine FrameRoutine() {
  for (;;) {
    co_await engine::NextFrame{};
    g_order.push_back("routine");
  }
}

Routine EndRoutine() {
  for (;;) {
    co_await engine::EndOfFrame{};
    g_order.push_back("end-routine");
  }
}

}  // namespace

using FrameOrderTest = EngineTest;

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  g_order.clear();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Phases>();
  go->StartRoutine(FrameRoutine());
  go->StartRoutine(EndRoutine());
  Engine::SetInputHandler([] { g_order.push_back("input"); });
  // Ten seconds keep the tween running well past the two frames stepped here.
  engine::Tweens::Value(0.0f, 1.0f, [](float) { g_order.push_back("tween"); }, 10.0);
  // A warm-up frame brings both routines to their waits; its entries are then dropped, so the list
  // holds one full frame.
  Engine::Step();
  g_order.clear();
  Engine::AtEndOfFrame([] { g_order.push_back("end-callback"); });
  // Destruction is put off to the end of the frame: the object still updates and its routines
  // still run before "destroyed".
  GameObject::Destroy(go);
  Engine::Step();
  EXPECT_EQ(g_order, (std::vector<std::string>{"input", "update", "routine", "tween", "late", "end-routine",
                                               "end-callback", "destroyed"}));
}

TEST_F(FrameOrderTest, SameInputsGiveTheSameRunTwice) {
  auto run = [] {
    Engine::Reset();
    std::vector<float> trace;
    GameObject* go = GameObject::Create("a");
    // Object and list come in as parameters, which the coroutine keeps across its waits; the list
    // itself must outlive the stepping below.
    auto r = [](GameObject* g, std::vector<float>& out) -> Routine {
      for (int i = 0; i < 20; ++i) {
        co_await engine::WaitSeconds{0.03};
        g->SetLocalPosition(g->LocalPosition() + engine::Vec3{engine::Random::Gameplay().Value(), 0, 0});
        out.push_back(g->LocalPosition().x);
      }
    };
    go->StartRoutine(r(go, trace));
    Engine::StepFrames(60);
    return trace;
  };
  // Floats are compared exactly, so the reset has to restart the random stream as well as time.
  EXPECT_EQ(run(), run());
}
