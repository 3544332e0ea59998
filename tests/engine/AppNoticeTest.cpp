/*
 * Drives the engine's pause, quit, key and window paths and checks which components hear of them.
 * Listener components append "name what" to a log owned by the test, and the tests compare that
 * log whole, so a missing, extra or misplaced notice fails. Notices are sent by calling the engine
 * directly, or come from system events simulated on a window and handled by its next frame. Pause,
 * quit and platform state is shared by the whole engine, so several checks depend on what was sent
 * earlier in the same run and on where a reset falls.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"
#include "support/EngineFixture.h"

using engine::Application;
using engine::Engine;
using engine::GameObject;
using engine::Platform;

namespace {

using Log = std::vector<std::string>;

// The log pointer is used unchecked, so it must be set before the first notice arrives, and the
// log must outlive the notices.
class Listener : public engine::Component {
 public:
  std::string name;
  Log* log = nullptr;
  std::function<void()> onNotice;  // runs after logging
  void OnApplicationPause(bool pause) override { Note(pause ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  // The line is logged before the hook runs, so a receiver that changes the scene still shows up
  // in the log itself.
  void Note(const std::string& what) {
    log->push_back(name + " " + what);
    if (onNotice) onNotice();
  }
};

Listener* Listen(GameObject* go, const std::string& name, Log& log) {
  auto* l = go->AddComponent<Listener>();
  l->name = name;
  l->log = &log;
  return l;
}

}  // namespace

using AppNoticeTest = EngineTest;

TEST_F(AppNoticeTest, ReachActiveEnabledComponentsOfEveryLoadedSceneInCreationOrder) {
  Log log;
  GameObject* root = GameObject::Create("root");
  Listener* a = Listen(root, "a", log);
  // This object lives in the persistent scene, yet its notice is expected between those of "a" and
  // "child": the walk goes by creation across scenes, not scene by scene.
  GameObject* kept = GameObject::CreateIn("kept", engine::SceneManager::Persistent());
  Listen(kept, "persistent", log);
  GameObject* child = GameObject::Create("child");
  child->SetParent(root);
  Listen(child, "child", log);
  Listen(root, "disabled", log)->SetEnabled(false);
  GameObject* hidden = GameObject::Create("hidden");
  Listen(hidden, "inactive", log);
  hidden->SetActive(false);
  GameObject* doomedParent = GameObject::Create("doomed parent");
  GameObject* doomedChild = GameObject::Create("doomed child");
  // Destroying the parent takes the child with it, so neither of the two may appear in any log
  // below.
  doomedChild->SetParent(doomedParent);
  Listener* doomed = Listen(doomedParent, "doomed", log);
  Listen(doomedChild, "doomed child", log);
  Listener* muted = Listen(root, "muted", log);
  // "last" sits on the root, the first object created, but is expected after "child": the order
  // follows when a component was added, not its object's place.
  Listen(root, "last", log);
  // The first receiver destroys one later in the walk and disables another.
  a->onNotice = [&] {
    // The hook runs again on the resume and quit notices, so the pointer is nulled after the first
    // destroy and never used again.
    if (doomed != nullptr) GameObject::Destroy(doomed->gameObject());
    doomed = nullptr;
    // "muted" is still enabled when the walk begins, so its absence from the log shows that the
    // enabled state counts at the moment of delivery.
    muted->SetEnabled(false);
  };
  Engine::Step();

  Engine::SendApplicationPause(true);
  EXPECT_EQ(log, (Log{"a pause", "persistent pause", "child pause", "last pause"}));
  EXPECT_TRUE(Engine::ApplicationPaused());
  log.clear();
  Engine::SendApplicationPause(true);  // no change, no notice
  EXPECT_TRUE(log.empty());
  Engine::SendApplicationPause(false);
  Engine::SendApplicationPause(false);
  EXPECT_EQ(log, (Log{"a resume", "persistent resume", "child resume", "last resume"}));
  log.clear();
  Engine::SendApplicationQuit();
  Engine::SendApplicationQuit();  // once per run
  EXPECT_EQ(log, (Log{"a quit", "persistent quit", "child quit", "last quit"}));

  // A reset starts a new run: paused off, the quit notice due again.
  Engine::Reset();
  EXPECT_FALSE(Engine::ApplicationPaused());
  log.clear();
  // Only this listener is expected to answer, so the components from before the reset must be gone
  // as well.
  Listen(GameObject::Create("again"), "again", log);
  Engine::SendApplicationQuit();
  EXPECT_EQ(log, (Log{"again quit"}));
}

TEST_F(AppNoticeTest, PlatformIsDesktopUnlessOverriddenAndQuitAsksTheRunToEnd) {
  EXPECT_EQ(Application::CurrentPlatform(), Platform::Desktop);
  EXPECT_FALSE(Application::IsAndroid());
  Application::SetPlatformOverride(Platform::Android);
  EXPECT_TRUE(Application::IsAndroid());
  Application::SetPlatformOverride(std::nullopt);
  EXPECT_FALSE(Application::IsAndroid());
  // The override is set once more so that the reset has something to clear; with none in place the
  // next check would pass either way.
  Application::SetPlatformOverride(Platform::Android);
  Engine::Reset();
  EXPECT_FALSE(Application::IsAndroid());

  Log log;
  Listen(GameObject::Create("saver"), "saver", log);
  EXPECT_FALSE(Engine::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Engine::QuitRequested());
  EXPECT_TRUE(log.empty());  // the quit notice is the loop end's to send
}

TEST_F(AppNoticeTest, BackKeyIsTheReleaseOfEscapeForOneFrameHeadless) {
  // A queued key counts from the next step: the first step shows the press, the second the
  // release, and the third no longer shows either edge.
  engine::Input::QueueKey(engine::KeyCode::Escape, true);
  Engine::Step();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  engine::Input::QueueKey(engine::KeyCode::Escape, false);
  Engine::Step();
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  Engine::Step();
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
}

// SDL's dummy video driver stands in for a display; the system's events go
// through SDL's own queue into the window's poll.
TEST_F(AppNoticeTest, WindowTurnsTheSystemsEventsIntoNoticesAndCloseRequests) {
  // SDL picks its video driver when video starts, so this has to come before the first window
  // opens. The 1 replaces a value already set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Time::SetTargetFrameRate(100000);  // no pacing waits in a test
  using Event = engine::WindowBackend::SystemEvent;
  Log log;
  Listen(GameObject::Create("game"), "game", log);
  struct Case {
    std::vector<Event> events;
    Log notices;
  };
  // Each row gives events and the notices they cause together. In the third, Hidden pauses,
  // Minimized adds nothing because the game is already paused, and Shown alone resumes.
  const Case pauses[] = {
      {{Event::EnterBackground, Event::EnterForeground}, {"game pause", "game resume"}},
      {{Event::Minimized, Event::Restored}, {"game pause", "game resume"}},
      {{Event::Hidden, Event::Minimized, Event::Shown}, {"game pause", "game resume"}},
      {{Event::Restored, Event::Shown}, {}},  // not paused: nothing to resume
  };
  engine::WindowBackend window;
  ASSERT_TRUE(window.Open("test"));
  window.RunFrame();  // whatever the opening queued
  // One window serves all rows, so each row must end resumed; a pause carried over would swallow
  // the next row's first notice.
  for (const Case& c : pauses) {
    log.clear();
    for (Event e : c.events) {
      window.Simulate(e);
      window.RunFrame();
    }
    EXPECT_EQ(log, c.notices) << c.events.size();
  }
  EXPECT_FALSE(window.CloseRequested());
  window.Close();
  // Each way of closing gets its own window, so a request raised by one can't make the check of
  // the next pass.
  for (Event way : {Event::Quit, Event::Terminating, Event::Close}) {
    engine::WindowBackend w;
    ASSERT_TRUE(w.Open("test"));
    w.Simulate(way);
    w.RunFrame();
    EXPECT_TRUE(w.CloseRequested()) << static_cast<int>(way);
  }
  // The screen size is static and outlives the windows, so the design size is set again at the
  // end.
  engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
}
