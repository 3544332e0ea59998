/*
 * Runs small coroutines on the scheduler and checks in which frame each one resumes, and when its
 * coroutine frame is freed. Routines are started either on a GameObject, whose deactivation or
 * destruction ends them, or on a Scheduler, and the tests then move time on with Engine::Step.
 * Most evidence is a log of tags with frame numbers, or a counter raised by a destructor inside
 * the routine. Logs and counters are held by reference, so they must outlive the routines that use
 * them.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scheduler;
using engine::Time;

namespace {

using Log = std::vector<std::string>;

// The end entry comes one frame after the last numbered one: with 2 frames from frame 0 it logs 0,
// then 1, and "end" in frame 2. The tag is taken by value so that the coroutine frame keeps its
// own copy across waits.
Routine Ticker(Log& log, std::string tag, int frames) {
  for (int i = 0; i < frames; ++i) {
    log.push_back(tag + std::to_string(Time::FrameCount()));
    co_await engine::NextFrame{};
  }
  log.push_back(tag + "end");
}

Routine Child(Log& log) {
  log.push_back("child-start");
  co_await engine::WaitSeconds{0.1};
  log.push_back("child-end@" + std::to_string(Time::FrameCount()));
}

Routine Parent(Log& log) {
  log.push_back("parent-start");
  co_await Child(log);
  log.push_back("parent-after@" + std::to_string(Time::FrameCount()));
}

// Lives as a local of a coroutine, so its destructor runs when the coroutine frame is destroyed,
// which makes that moment countable.
struct Guard {
  int* counter;
  ~Guard() { ++*counter; }
};

// Never returns by itself, so the counter rises only when somebody stops the routine and its frame
// is destroyed.
Routine Forever(int* destroyed) {
  Guard g{destroyed};
  for (;;) co_await engine::NextFrame{};
}

}  // namespace

using RoutineTest = EngineTest;

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrameInStartOrder) {
  Log log;
  GameObject* go = GameObject::Create("host");
  go->StartRoutine(Ticker(log, "a", 2));
  Scheduler::Shared().Start(Ticker(log, "b", 2));
  // Starting runs the body up to its first wait, so both entries are there before any step.
  EXPECT_EQ(log, (Log{"a0", "b0"}));
  Engine::StepFrames(3);
  EXPECT_EQ(log, (Log{"a0", "b0", "a1", "b1", "aend", "bend"}));
  EXPECT_EQ(engine::Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndResumesAfter) {
  Log log;
  Scheduler::Shared().Start(Parent(log));
  EXPECT_EQ(log, (Log{"parent-start", "child-start"}));
  Engine::StepFrames(10);
  // 0.1 s at 50 fps: frame 5 is the first at t >= 0.1, and the parent goes on in the same frame.
  EXPECT_EQ(log, (Log{"parent-start", "child-start", "child-end@5", "parent-after@5"}));
}

TEST_F(RoutineTest, WaitsOnScaledAndUnscaledTimeAndConditions) {
  int64_t scaledDone = -1, unscaledDone = -1, untilDone = -1;
  bool flag = false;
  // These lambdas are named because a coroutine reaches its captures through the closure object; a
  // temporary closure would be gone by the time the routine resumes.
  auto scaled = [&]() -> Routine {
    co_await engine::WaitSeconds{0.2};
    scaledDone = Time::FrameCount();
  };
  auto unscaled = [&]() -> Routine {
    co_await engine::WaitUnscaledSeconds{0.2};
    unscaledDone = Time::FrameCount();
  };
  auto until = [&]() -> Routine {
    co_await engine::WaitUntil{[&] { return flag; }};
    untilDone = Time::FrameCount();
  };
  Scheduler::Shared().Start(scaled());
  Scheduler::Shared().Start(unscaled());
  Scheduler::Shared().Start(until());
  // A frame is 0.02 s, so 0.2 unscaled seconds take 10 frames. At half scale a frame adds only
  // 0.01 s, so the scaled wait takes 20. The flag is set after frame 12, so the condition is first
  // seen true in frame 13.
  Time::SetTimeScale(0.5);
  Engine::StepFrames(12);
  flag = true;
  Engine::StepFrames(10);
  EXPECT_EQ(unscaledDone, 10);
  EXPECT_EQ(scaledDone, 20);
  EXPECT_EQ(untilDone, 13);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  Log log;
  auto r = [&]() -> Routine {
    co_await engine::EndOfFrame{};
    log.push_back("eof" + std::to_string(Time::FrameCount()));
    // Asked for at the end of frame 2, this wait must last until the end of frame 3 and not resume
    // at once in the same frame.
    co_await engine::EndOfFrame{};
    log.push_back("eof" + std::to_string(Time::FrameCount()));
  };
  Engine::Step();
  Scheduler::Shared().Start(r());
  Engine::StepFrames(2);
  EXPECT_EQ(log, (Log{"eof2", "eof3"}));
}

TEST_F(RoutineTest, ObjectRoutinesStopWithTheirObject) {
  int destroyed = 0;
  GameObject* go = GameObject::Create("host");
  RoutineHandle h = go->StartRoutine(Forever(&destroyed));
  EXPECT_TRUE(h.IsRunning());
  go->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(destroyed, 1);  // the routine's frame is gone, its locals destroyed

  go->SetActive(true);
  RoutineHandle h2 = go->StartRoutine(Forever(&destroyed));
  GameObject::Destroy(go);
  // Deactivating ended the routine at once; after Destroy the test steps a frame before it asks.
  Engine::Step();
  EXPECT_FALSE(h2.IsRunning());
  EXPECT_EQ(destroyed, 2);

  GameObject* inactive = GameObject::Create("off");
  inactive->SetActive(false);
  EXPECT_FALSE(inactive->StartRoutine(Forever(&destroyed)).IsRunning());
}

TEST_F(RoutineTest, SchedulerStopAllAndHandleStop) {
  int destroyed = 0;
  Scheduler mine;
  RoutineHandle a = mine.Start(Forever(&destroyed));
  RoutineHandle b = mine.Start(Forever(&destroyed));
  RoutineHandle shared = Scheduler::Shared().Start(Forever(&destroyed));
  Engine::StepFrames(2);
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  mine.StopAll();
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(shared.IsRunning());
  // One from a.Stop() and one from StopAll, which must neither count the stopped routine again nor
  // reach the shared scheduler.
  EXPECT_EQ(destroyed, 2);
  // Ended here: its frame counts into `destroyed`, which the reset after the test would outlive.
  shared.Stop();
  EXPECT_EQ(destroyed, 3);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  Log log;
  GameObject* go = GameObject::Create("chip");
  auto r = [&]() -> Routine {
    co_await engine::NextFrame{};
    // The routine is running when its object stops it, so its coroutine frame cannot be destroyed
    // here; the code goes on to the next co_await and is dropped there.
    go->SetActive(false);  // like a chip returning itself to its pool
    log.push_back("after-deactivate");
    co_await engine::NextFrame{};
    log.push_back("never");
  };
  go->StartRoutine(r());
  Engine::StepFrames(3);
  EXPECT_EQ(log, (Log{"after-deactivate"}));
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
  Log log;
  RoutineHandle worker = Scheduler::Shared().Start(Ticker(log, "w", 3));
  auto waiter = [&]() -> Routine {
    co_await worker;
    log.push_back("waited@" + std::to_string(Time::FrameCount()));
  };
  Scheduler::Shared().Start(waiter());
  Engine::StepFrames(5);
  // The worker logs in frames 0, 1 and 2 and ends in frame 3; the waiter goes on in that same
  // frame.
  EXPECT_EQ(log.back(), "waited@3");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  Log log;
  auto bad = [&]() -> Routine {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
  };
  tests::ExpectErrorLog logged("routine ended by an exception: boom");
  Scheduler::Shared().Start(bad());
  // Started after the throwing routine, so it also shows that the exception does not cut short the
  // rest of the frame's routines.
  Scheduler::Shared().Start(Ticker(log, "ok", 2));
  Engine::StepFrames(3);
  EXPECT_EQ(log.back(), "okend");
  EXPECT_EQ(engine::Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, StoppingARoutineThatWaitsOnAConditionFreesItOnce) {
  auto shared = std::make_shared<int>(1);
  // The shapes the game uses: an awaiter made by a function (as a scene load
  // makes one), and a named condition.
  auto made = [](std::shared_ptr<int> s) { return engine::WaitUntil{[s] { return *s == 2; }}; };
  auto waiter = [made](std::shared_ptr<int> s) -> Routine { co_await made(s); };
  auto named = [](std::shared_ptr<int> s) -> Routine {
    auto condition = [s] { return *s == 1; };
    co_await engine::WaitWhile{condition};
  };
  // The value stays 1, so "until 2" and "while 1" both wait forever and only Stop can end them.
  for (int shape = 0; shape < 2; ++shape) {
    RoutineHandle h = Scheduler::Shared().Start(shape == 0 ? waiter(shared) : named(shared));
    Engine::StepFrames(2);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    Engine::Step();
    // Each routine holds copies of the pointer in its parameter and its condition. A count of 1
    // means all of them were released; a leaked frame or awaiter would leave it higher.
    EXPECT_EQ(shared.use_count(), 1) << shape;
  }
}

// The runner counts the running routines per object to skip objects with
// none: the count must follow routines that end, are stopped, and objects
// whose place a new object takes.
TEST_F(RoutineTest, StoppingWithItsObjectHoldsAfterEarlierRoutinesEndedAndForAnObjectInAGonePlace) {
  int destroyed = 0;
  GameObject* go = GameObject::Create("host");
  // A temporary lambda is fine here since it captures nothing.
  RoutineHandle ended = go->StartRoutine([]() -> Routine { co_await engine::NextFrame{}; }());
  RoutineHandle stopped = go->StartRoutine(Forever(&destroyed));
  Engine::Step();
  stopped.Stop();
  EXPECT_FALSE(ended.IsRunning());
  RoutineHandle later = go->StartRoutine(Forever(&destroyed));
  go->SetActive(false);
  EXPECT_FALSE(later.IsRunning());
  // The stopped and the later routine; the one that ended by itself has no Guard.
  EXPECT_EQ(destroyed, 2);

  go->SetActive(true);
  RoutineHandle gone = go->StartRoutine(Forever(&destroyed));
  GameObject::Destroy(go);
  Engine::Step();
  EXPECT_FALSE(gone.IsRunning());
  GameObject* next = GameObject::Create("next");  // may take the gone object's place
  RoutineHandle fresh = next->StartRoutine(Forever(&destroyed));
  EXPECT_TRUE(fresh.IsRunning());
  next->SetActive(false);
  EXPECT_FALSE(fresh.IsRunning());
  EXPECT_EQ(destroyed, 4);
}
