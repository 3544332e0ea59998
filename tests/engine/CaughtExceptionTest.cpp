// An exception that escapes the game's code inside a frame is caught where
// it escapes, logged, handed to the hook with where it was caught, and the
// frame goes on: the rest of that frame's work and the frames after it run.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/CaughtException.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"

namespace {

// Throws from the lifecycle call its test names, once, at the first chance.
class Faulty : public engine::Component {
 public:
  // Must equal the name of the call exactly; while it is empty nothing is thrown.
  std::string throwIn;
  void Start() override { Maybe("Start"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }

 private:
  void Maybe(const char* phase) {
    if (throwIn == phase) {
      // Cleared before the throw, since nothing after it runs. Otherwise "Update" would throw in
      // all 10 frames and the single report expected below would become 10.
      throwIn.clear();
      throw std::runtime_error(std::string("broke in ") + phase);
    }
  }
};

// Counts its own frames, updated after the faulty one.
class Counter : public engine::Component {
 public:
  int updates = 0;
  int lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

engine::Routine Throwing() {
  // The wait comes first, so the exception leaves the routine when a later frame resumes it, not
  // in its first stretch.
  co_await engine::NextFrame{};
  throw std::runtime_error("broke in a routine");
}

struct Caught {
  std::string message;
  std::string where;
};

class CaughtExceptionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The hook captures the fixture and fills its list, so it must not be called once the fixture
    // is gone.
    engine::CaughtException::hooks.caught = [this](const std::string& message, const std::string& where) {
      caught.push_back({message, where});
    };
  }
  std::vector<Caught> caught;
};

TEST_F(CaughtExceptionTest, EachPlaceCatchesLogsReportsAndTheFramesGoOn) {
  // Each case arranges one throw and gives both texts the hook should get. For a lifecycle call
  // the place is made of the call, the class with its namespace and the object's name in quotes,
  // so renaming any of them changes the expected text.
  struct Case {
    const char* name;
    std::function<void(engine::GameObject*, Faulty*)> arrange;
    std::string message;
    std::string where;
  };
  const std::vector<Case> cases = {
      {"start", [](engine::GameObject*, Faulty* f) { f->throwIn = "Start"; }, "broke in Start",
       "Start of (anonymous namespace)::Faulty on \"Faulty\""},
      {"update", [](engine::GameObject*, Faulty* f) { f->throwIn = "Update"; }, "broke in Update",
       "Update of (anonymous namespace)::Faulty on \"Faulty\""},
      {"late update", [](engine::GameObject*, Faulty* f) { f->throwIn = "LateUpdate"; }, "broke in LateUpdate",
       "LateUpdate of (anonymous namespace)::Faulty on \"Faulty\""},
      {"routine", [](engine::GameObject* go, Faulty*) { go->StartRoutine(Throwing()); }, "broke in a routine",
       "routine"},
      {"tween callback",
       [](engine::GameObject* go, Faulty*) {
         engine::Tweens::Scale(go, 2.0f, 0.04).OnComplete([] { throw std::runtime_error("broke in a tween"); });
       },
       "broke in a tween", "a tween's callback"},
      {"end of frame",
       [](engine::GameObject*, Faulty*) {
         engine::Engine::AtEndOfFrame([] { throw std::logic_error("broke at the end"); });
       },
       "broke at the end", "an end-of-frame call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();
    caught.clear();
    // Set again after the reset, so the case doesn't depend on a hook living through it.
    engine::CaughtException::hooks.caught = [this](const std::string& message, const std::string& where) {
      caught.push_back({message, where});
    };
    // Must exist before the frames run, because the line is logged during them. It joins place and
    // message, as in "routine ended by an exception: broke in a routine".
    tests::ExpectErrorLog logged(c.where + " ended by an exception: " + c.message);
    auto* go = engine::GameObject::Create("Faulty");
    auto* faulty = go->AddComponent<Faulty>();
    // Added after the faulty component, so its calls come later in the frame and would be lost if
    // the exception cut the frame short.
    auto* counter = go->AddComponent<Counter>();
    c.arrange(go, faulty);
    // Ten frames leave room for the throws that come late: the routine waits a frame, and the
    // tween calls back only after 0.04.
    engine::Engine::StepFrames(10);
    // Stops the test on a wrong count, since the lines below read the first entry.
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].message, c.message);
    EXPECT_EQ(caught[0].where, c.where);
    // Every frame ran whole, the one that threw included.
    EXPECT_EQ(counter->updates, 10);
    EXPECT_EQ(counter->lateUpdates, 10);
  }
}

TEST_F(CaughtExceptionTest, AFaultyListenerIsLoggedAndTheFrameStillGoesOn) {
  // Replaces the recording hook with one that fails itself, so a second exception starts while the
  // first is being reported.
  engine::CaughtException::hooks.caught = [](const std::string&, const std::string&) {
    throw std::runtime_error("listener broke");
  };
  tests::ExpectErrorLog logged("");
  auto* go = engine::GameObject::Create("Faulty");
  go->AddComponent<Faulty>()->throwIn = "Update";
  auto* counter = go->AddComponent<Counter>();
  engine::Engine::StepFrames(3);
  EXPECT_EQ(logged.Seen(), 2);  // the exception and the listener's failure
  EXPECT_EQ(counter->updates, 3);
}

}  // namespace
