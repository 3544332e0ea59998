#include "engine/Routine.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/CaughtException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Scaled, Unscaled, Until, While, Routine };

// What the runner's two passes read of every routine each frame (whether
// it ended, its owner lives, its wait is over, and what to resume) comes
// first, on one cache line of its own; the rest is read when it starts,
// waits or stops.
struct alignas(64) Task {
  bool running = false;  // inside resume()
  bool stopped = false;
  bool done = false;
  WaitKind wait = WaitKind::None;
  uint32_t ownerSlot = 0, ownerGeneration = 0;  // the owner's place in the liveness table
  const Object* ownerRaw = nullptr;
  int64_t waitFrame = 0;  // frame in which the wait began
  int64_t waitEndPhase = 0;  // end-of-frame phase in which the wait began, or -1
  double until = 0;
  std::coroutine_handle<> leaf;  // the frame that waits now
  Routine::Handle root;

  uint32_t slot = 0;        // place in the runner's records
  uint32_t generation = 1;  // grows each time the record is given back
  uint64_t serial = 0;
  std::function<bool()> condition;
  uint32_t awaitedSlot = 0, awaitedGeneration = 0;  // for WaitKind::Routine
  const GameObject* host = nullptr;
  uint32_t hostSlot = 0;
  const Scheduler* scheduler = nullptr;
};

}  // namespace detail

namespace {

using detail::Task;
using detail::WaitKind;

struct RunnerState {
  std::vector<Task*> tasks;  // in start order
  // Every record ever made, by slot (each stays where it is), and the slots
  // free to take again: a start makes no record of its own once enough exist.
  std::vector<std::unique_ptr<Task>> records;
  std::vector<uint32_t> freeSlots;
  // Routines not yet ended per liveness slot of their owner and of their
  // host: stopping those of an object that has none (as mostly) walks
  // nothing. A slot taken again may read high, never low.
  std::vector<uint32_t> ownedBySlot, hostedBySlot;
  uint64_t nextSerial = 1;
  Task* current = nullptr;
  bool inEndPhase = false;
  int64_t endPhaseCount = 0;
};

RunnerState& R() {
  // Never destroyed: objects torn down at exit may still stop their routines.
  static RunnerState* r = new RunnerState;
  return *r;
}

// The live record a handle names, or null once it was given back.
Task* Find(uint32_t slot, uint32_t generation) {
  RunnerState& r = R();
  if (generation == 0 || slot >= r.records.size()) return nullptr;
  Task* t = r.records[slot].get();
  return t->generation == generation ? t : nullptr;
}

Task* TakeRecord() {
  RunnerState& r = R();
  if (r.freeSlots.empty()) {
    r.records.push_back(std::make_unique<Task>());
    Task* t = r.records.back().get();
    t->slot = static_cast<uint32_t>(r.records.size() - 1);
    return t;
  }
  Task* t = r.records[r.freeSlots.back()].get();
  r.freeSlots.pop_back();
  return t;
}

void Count(std::vector<uint32_t>& counts, uint32_t slot) {
  if (slot >= counts.size()) counts.resize(slot + 1, 0);
  ++counts[slot];
}

// False only when no routine of the object can be running.
bool AnyCounted(const std::vector<uint32_t>& counts, const Object* object) {
  return object == nullptr || (object->LifeSlot() < counts.size() && counts[object->LifeSlot()] > 0);
}

// The routine has ended (or was stopped): once only.
void Finish(Task& t) {
  if (t.done) return;
  t.done = true;
  RunnerState& r = R();
  if (t.ownerRaw != nullptr) --r.ownedBySlot[t.ownerSlot];
  if (t.host != nullptr) --r.hostedBySlot[t.hostSlot];
}

// Clears the record for the next routine, as a fresh one would be.
void GiveBack(Task* t) {
  Finish(*t);
  if (t->root) t->root.destroy();
  const uint32_t slot = t->slot, generation = t->generation + 1;
  *t = Task{};
  t->slot = slot;
  t->generation = generation == 0 ? 1 : generation;
  R().freeSlots.push_back(slot);
}

Task& CurrentTask() {
  Task* t = R().current;
  if (t == nullptr) throw std::logic_error("a routine waited outside the routine runner");
  return *t;
}

void Register(std::coroutine_handle<> h, WaitKind kind) {
  Task& t = CurrentTask();
  t.leaf = h;
  t.wait = kind;
  t.waitFrame = Time::FrameCount();
  t.waitEndPhase = R().inEndPhase ? R().endPhaseCount : -1;
  t.condition = nullptr;
}

// Ends the routine's frames now unless they are on the call stack; then the
// resume that is running them finishes the job.
void Kill(Task& t) {
  if (t.done) return;
  t.stopped = true;
  if (t.running) return;
  Finish(t);
  if (t.root) {
    Routine::Handle h = std::exchange(t.root, nullptr);
    h.destroy();
  }
}

// The task stays alive through the call: the runner's list holds it, and
// entries leave that list only between phases.
void Resume(Task* task) {
  RunnerState& r = R();
  Task* saved = r.current;
  r.current = task;
  task->running = true;
  task->wait = WaitKind::None;
  std::coroutine_handle<> leaf = std::exchange(task->leaf, nullptr);
  leaf.resume();
  task->running = false;
  r.current = saved;

  if (task->root && task->root.done()) {
    if (std::exception_ptr ex = task->root.promise().exception) {
      try {
        std::rethrow_exception(ex);
      } catch (...) {
        CaughtException::Report("routine");
      }
    }
    Finish(*task);
    Routine::Handle h = std::exchange(task->root, nullptr);
    h.destroy();
    return;
  }
  if (task->stopped) {
    task->running = false;
    Kill(*task);
  }
}

bool OwnerGone(const Task& t) { return t.ownerRaw != nullptr && !Object::Lives(t.ownerSlot, t.ownerGeneration); }

bool Ready(Task& t, bool endPhase) {
  const int64_t frame = Time::FrameCount();
  switch (t.wait) {
    case WaitKind::None: return false;
    case WaitKind::EndOfFrame:
      return endPhase && t.waitEndPhase != R().endPhaseCount;
    case WaitKind::NextFrame: return !endPhase && t.waitFrame < frame;
    case WaitKind::Scaled:
      return !endPhase && t.waitFrame < frame && Time::TimeSinceStart() >= t.until - Time::kEpsilon;
    case WaitKind::Unscaled:
      return !endPhase && t.waitFrame < frame && Time::UnscaledTime() >= t.until - Time::kEpsilon;
    case WaitKind::Until:
      return !endPhase && t.waitFrame < frame && (!t.condition || t.condition());
    case WaitKind::While:
      return !endPhase && t.waitFrame < frame && !(t.condition && t.condition());
    case WaitKind::Routine: {
      if (endPhase) return false;
      const Task* other = Find(t.awaitedSlot, t.awaitedGeneration);
      return other == nullptr || other->done;
    }
  }
  return false;
}

void RunPhase(bool endPhase) {
  RunnerState& r = R();
  r.inEndPhase = endPhase;
  // Routines started during the pass already ran their first part.
  const size_t count = r.tasks.size();
  for (size_t i = 0; i < count; ++i) {
    Task* task = r.tasks[i];  // the list may grow meanwhile; the record stays
    if (task->done) continue;
    if (OwnerGone(*task)) {
      Kill(*task);
      continue;
    }
    if (Ready(*task, endPhase)) Resume(task);
  }
  if (endPhase) r.endPhaseCount += 1;
  r.inEndPhase = false;
  std::erase_if(r.tasks, [](Task* t) {
    if (!t->done || t->running) return false;
    GiveBack(t);
    return true;
  });
}

template <class Pred>
void StopWhere(Pred pred) {
  // Killing can run destructors that stop more routines, so walk a copy of
  // those to stop (none is made when there are none, as mostly).
  const auto& tasks = R().tasks;
  const auto first = std::find_if(tasks.begin(), tasks.end(), [&](const auto& t) { return !t->done && pred(*t); });
  if (first == tasks.end()) return;
  std::vector<Task*> chosen;
  for (auto it = first; it != tasks.end(); ++it)
    if (!(*it)->done && pred(**it)) chosen.push_back(*it);
  for (const auto& t : chosen)
    if (!t->done) Kill(*t);
}

}  // namespace

namespace {

// Sizes up to kPooledBytes, in steps of kPoolStep; bigger frames go to the
// heap. A freed frame keeps the next free one's address in its first bytes.
constexpr std::size_t kPoolStep = 64;
constexpr std::size_t kPooledBytes = 4096;
constexpr bool kPoolFrames = Routine::kFramesPooled;

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame*& FreeList(std::size_t slot) {
  thread_local FreeFrame* lists[kPooledBytes / kPoolStep] = {};
  return lists[slot];
}

std::size_t SlotOf(std::size_t size) { return (size + kPoolStep - 1) / kPoolStep - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (!kPoolFrames || size == 0 || size > kPooledBytes) return ::operator new(size);
  const std::size_t slot = SlotOf(size);
  FreeFrame*& head = FreeList(slot);
  if (head == nullptr) return ::operator new((slot + 1) * kPoolStep);
  FreeFrame* frame = head;
  head = frame->next;
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (frame == nullptr) return;
  if (!kPoolFrames || size == 0 || size > kPooledBytes) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& head = FreeList(SlotOf(size));
  head = new (frame) FreeFrame{head};
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (std::coroutine_handle<> next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = std::exchange(other.h_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void RoutineHandle::Stop() {
  if (Task* t = Find(slot_, generation_)) Kill(*t);
}

bool RoutineHandle::IsRunning() const {
  const Task* t = Find(slot_, generation_);
  return t != nullptr && !t->done && !t->stopped;
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
  Register(h, WaitKind::Routine);
  Task& t = CurrentTask();
  t.awaitedSlot = slot_;
  t.awaitedGeneration = generation_;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const { Register(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const { Register(h, WaitKind::EndOfFrame); }

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  Register(h, WaitKind::Scaled);
  CurrentTask().until = Time::TimeSinceStart() + seconds;
}

void WaitUnscaledSeconds::await_suspend(std::coroutine_handle<> h) const {
  Register(h, WaitKind::Unscaled);
  CurrentTask().until = Time::UnscaledTime() + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) {
  Register(h, WaitKind::Until);
  std::unique_ptr<std::function<bool()>> owned(std::exchange(condition_, nullptr));
  if (owned) CurrentTask().condition = std::move(*owned);
}

void WaitWhile::await_suspend(std::coroutine_handle<> h) {
  Register(h, WaitKind::While);
  std::unique_ptr<std::function<bool()>> owned(std::exchange(condition_, nullptr));
  if (owned) CurrentTask().condition = std::move(*owned);
}

Scheduler::~Scheduler() { StopAll(); }

Scheduler& Scheduler::Shared() {
  static Scheduler* shared = new Scheduler;
  return *shared;
}

RoutineHandle Scheduler::Start(Routine routine) {
  return Routines::Start(std::move(routine), nullptr, nullptr, this);
}

void Scheduler::StopAll() { Routines::StopScheduledBy(this); }

RoutineHandle Routines::Start(Routine routine, Object* owner, GameObject* host, Scheduler* scheduler) {
  if (!routine.Valid()) return {};
  RunnerState& r = R();
  Task* task = TakeRecord();
  task->serial = r.nextSerial++;
  task->root = routine.Release();
  task->leaf = task->root;
  task->ownerRaw = owner;
  if (owner != nullptr) {
    task->ownerSlot = owner->LifeSlot();
    task->ownerGeneration = owner->LifeGeneration();
  }
  task->host = host;
  task->scheduler = scheduler;
  if (owner != nullptr) Count(r.ownedBySlot, task->ownerSlot);
  if (host != nullptr) {
    task->hostSlot = host->LifeSlot();
    Count(r.hostedBySlot, task->hostSlot);
  }
  r.tasks.push_back(task);
  const RoutineHandle handle(task->slot, task->generation);
  Resume(task);
  return handle;
}

void Routines::StopOwnedBy(const Object* owner) {
  if (!AnyCounted(R().ownedBySlot, owner)) return;
  StopWhere([owner](const Task& t) { return t.ownerRaw == owner; });
}

void Routines::StopHostedBy(const GameObject* host) {
  if (!AnyCounted(R().hostedBySlot, host)) return;
  StopWhere([host](const Task& t) { return t.host == host; });
}

void Routines::StopScheduledBy(const Scheduler* scheduler) {
  StopWhere([scheduler](const Task& t) { return t.scheduler == scheduler; });
}

void Routines::RunFramePhase() { RunPhase(false); }
void Routines::RunEndOfFramePhase() { RunPhase(true); }

int Routines::RunningCount() {
  int n = 0;
  for (const auto& t : R().tasks)
    if (!t->done) ++n;
  return n;
}

void Routines::Reset() {
  StopWhere([](const Task&) { return true; });
  for (Task* t : R().tasks) GiveBack(t);
  R().tasks.clear();
  R().endPhaseCount = 0;
}

}  // namespace engine
