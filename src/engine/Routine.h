#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(GameObject* go) {
//     co_await engine::WaitSeconds{0.2};
//     go->SetActive(false);
//   }
//   object->StartRoutine(Blink(object));
//
// A routine runs at once up to its first wait, then resumes in the routine
// phase of a later frame. Awaiting another Routine runs it at once and goes on
// when it ends. A routine belongs to an object (and stops with it) or to a
// Scheduler (and runs on until it ends or the scheduler stops everything).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Object;
class GameObject;
class Scheduler;

// Under AddressSanitizer every routine frame comes from the heap, so a use
// after the end is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ROUTINE_FRAMES_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ROUTINE_FRAMES_POOLED 0
#endif
#endif
#ifndef ENGINE_ROUTINE_FRAMES_POOLED
#define ENGINE_ROUTINE_FRAMES_POOLED 1
#endif

class Routine {
 public:
  // Whether routine frames are kept for reuse (see promise_type).
  static constexpr bool kFramesPooled = ENGINE_ROUTINE_FRAMES_POOLED != 0;
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    // Frames come from a free list kept per size, so a routine started
    // every few frames (a turn loop waiting at rest) allocates nothing once
    // warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(h_); }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Stoppable handle of a started routine; empty when the routine never started.
// It names the runner's record of the routine by place and generation, so it
// reads as ended once that record is given to another routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  void Stop();
  bool IsRunning() const;

  // Awaiting a handle waits until that routine has ended or was stopped.
  bool await_ready() const { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const {}

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: empty
};

// Waits. Each is awaited with co_await inside a routine.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {  // scaled time
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitUnscaledSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; goes on once it holds.
//
// The awaiter keeps its condition on the heap behind a plain pointer and hands
// it to the runner when the routine suspends: GCC 12 destroys a co_await's
// awaiter temporary twice when a suspended routine is stopped, which is
// harmless only for an awaiter whose destructor does nothing. Build these only
// to await them at once (one that is never awaited leaks its condition).
// The same compiler also destroys a lambda temporary written inside the
// co_await twice, so a condition that captures by value (a shared_ptr, say)
// is named first: `auto ready = [s] {...}; co_await WaitUntil{ready};`.
// Lambdas capturing `this` or references are safe inline.
struct WaitUntil {
  template <class F>
  WaitUntil(F&& condition)  // NOLINT: implicit, so WaitUntil{lambda} reads naturally
      : condition_(new std::function<bool()>(std::forward<F>(condition))) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

struct WaitWhile {
  template <class F>
  WaitWhile(F&& condition)  // NOLINT: as WaitUntil
      : condition_(new std::function<bool()>(std::forward<F>(condition))) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

// A set of routines that belong to no object and can be stopped together.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  static Scheduler& Shared();
  RoutineHandle Start(Routine routine);
  void StopAll();
};

// The routine runner that the frame loop drives.
class Routines {
 public:
  static RoutineHandle Start(Routine routine, Object* owner, GameObject* host, Scheduler* scheduler);
  static void StopOwnedBy(const Object* owner);
  static void StopHostedBy(const GameObject* host);
  static void StopScheduledBy(const Scheduler* scheduler);
  static void RunFramePhase();
  static void RunEndOfFramePhase();
  static int RunningCount();
  // Stops everything and forgets it (engine reset).
  static void Reset();
};

}  // namespace engine
