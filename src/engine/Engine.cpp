/*
 * Drives the frame loop and sends the application notices. Step and RunFrameAt differ in how they
 * advance the clock and then share one frame body, which calls the subsystems in a fixed order.
 * The input and draw handlers and the quit and pause flags live in one shared state object, which
 * Reset returns to its starting values along with the subsystems. RequestQuit only raises a flag;
 * the code that runs the loop has to ask for it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/CaughtException.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Routine.h"
#include "engine/SortingLayers.h"
#include "engine/SoundManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UiHitTest.h"
#include "engine/World.h"

namespace engine {
namespace {

struct EngineState {
  std::function<void()> input;
  std::function<void()> draw;
  bool quit = false;
  bool paused = false;
  bool quitSent = false;
};

// Created on first use and never deleted, so it can still be reached while other static objects
// are being destroyed at exit.
EngineState& E() {
  static EngineState* e = new EngineState;
  return *e;
}

// Adds an object's components before those of its children; Notify sorts the result afterwards.
void CollectComponents(const GameObject& go, std::vector<Component*>& out) {
  for (const auto& c : go.Components()) out.push_back(c.get());
  for (size_t i = 0; i < go.ChildCount(); ++i) CollectComponents(*go.Child(i), out);
}

// Destroy waits for the frame's end: one on its way out hears nothing more.
bool Going(const Component& c) {
  // The parents are checked too, because the mark may sit on an object further up.
  for (const GameObject* go = c.gameObject(); go != nullptr; go = go->Parent())
    if (go->IsDestroying()) return true;
  return false;
}

// Rare (a pause, the quit), so a walk over every object is fine.
template <class Send>
void Notify(Send send) {
  // Collected in full before the first call, so receivers can change the scenes without disturbing
  // the walk.
  std::vector<Component*> all;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) CollectComponents(*scene->Root(i), all);
  std::sort(all.begin(), all.end(),
            [](const Component* a, const Component* b) { return a->CreationSerial() < b->CreationSerial(); });
  // Receivers may destroy, disable or add components: each is checked when met.
  std::vector<WeakRef<Component>> refs(all.begin(), all.end());
  for (const auto& ref : refs)
    if (Component* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled() && !Going(*c)) {
      // Caught for each receiver, so one that throws does not keep the notice from the rest.
      try {
        send(*c);
      } catch (...) {
        CaughtException::Report("the app notice", *c);
      }
    }
}

// The caller must have advanced the clock already, since updates, routines and tweens run on this
// frame's time.
void RunFrameBody(bool draw) {
  World& w = World::Get();
  w.LoadPendingScenes();
  if (E().input) E().input();  // devices queue their events
  // Must follow the input handler, so that events queued there count in this same frame.
  Input::BeginFrame();
  w.RunUpdates();
  Routines::RunFramePhase();
  Tweens::UpdateAll();
  SoundManager::Update();  // sound: delayed plays start, finished plays end (after tweens)
  w.RunLateUpdates();
  Routines::RunEndOfFramePhase();
  w.RunEndOfFrameCallbacks();
  // Comes before drawing, so objects destroyed during the frame are not drawn any more.
  w.RunDeferredDestruction();
  if (draw && E().draw) E().draw();
}

}  // namespace

void Engine::Step(bool draw) {
  Time::BeginFixedFrame();
  RunFrameBody(draw);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

int Engine::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  // The condition is tested once more than frames are stepped: with maxFrames 3 there are up to 4
  // tests and 3 steps. A condition that holds at the start gives 0 without a step.
  for (int i = 0; i <= maxFrames; ++i) {
    if (condition()) return i;
    if (i < maxFrames) Step();
  }
  return -1;
}

void Engine::RunFrameAt(double unscaledSeconds) {
  Time::BeginFrameAt(unscaledSeconds);
  RunFrameBody(true);
}

void Engine::AtEndOfFrame(std::function<void()> fn) { World::Get().AtEndOfFrame(std::move(fn)); }
void Engine::SetInputHandler(std::function<void()> fn) { E().input = std::move(fn); }
void Engine::SetDrawHandler(std::function<void()> fn) { E().draw = std::move(fn); }
void Engine::RequestQuit() { E().quit = true; }
bool Engine::QuitRequested() { return E().quit; }

void Engine::SendApplicationPause(bool pause) {
  if (E().paused == pause) return;
  // Set before the notices go out, so receivers that ask ApplicationPaused() get the new state.
  E().paused = pause;
  Notify([pause](Component& c) { c.OnApplicationPause(pause); });
}

void Engine::SendApplicationQuit() {
  if (E().quitSent) return;
  // Stays set until Reset, so a second call sends nothing, even one made by a receiver.
  E().quitSent = true;
  Notify([](Component& c) { c.OnApplicationQuit(); });
}

bool Engine::ApplicationPaused() { return E().paused; }

void Engine::Reset() {
  // Routines, scheduled work and tweens stop before the world is cleared, so none of them runs on
  // against objects that are gone.
  Routines::Reset();
  Scheduler::Shared().StopAll();
  Tweens::Reset();
  World::Get().Clear();
  Templates::Clear();
  // A second time, to drop routines started while the world and the templates were being cleared.
  Routines::Reset();
  Time::Reset();
  // Fixed seeds, so each run after a reset draws the same random numbers.
  Random::Gameplay().Seed(1);
  Random::Cosmetic().Seed(2);
  SoundManager::Reset();
  Clock::UseSystem();
  Input::Reset();
  SortingLayers::Reset();
  EventSystem::ResetLocks();
  UiHitTest::SetProvider(nullptr);
  E().input = nullptr;
  E().draw = nullptr;
  E().quit = false;
  E().paused = false;
  E().quitSent = false;
  Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
  Screen::SetCanvasSize(Screen::kDesignWidth, Screen::kDesignHeight);
  Screen::HoldLayoutSize(0, 0);
  Resources::SetRoot("");
  Resources::SetGeneratedRoot("");
  // Then every class that keeps state of its own, the game's included.
  ResetRegistry::RunAll();
}

}  // namespace engine
