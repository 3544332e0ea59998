#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

const std::string kNoName;

}  // namespace

int Animator::Find(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (*names_[i] == name) return static_cast<int>(i);
  return -1;
}

int Animator::Id(const std::string& name) {
  if (const int found = Find(name); found >= 0) return found;
  names_.push_back(std::make_unique<const std::string>(name));
  slots_.emplace_back();
  return static_cast<int>(names_.size()) - 1;
}

void Animator::AddState(const std::string& name, double length, const std::string& next) {
  const int id = Id(name);
  const int nextId = next.empty() ? -1 : Id(next);
  slots_[static_cast<size_t>(id)].state = State{true, length, nextId};
  MarkDirty();
  if (defaultState_ < 0 || names_[static_cast<size_t>(defaultState_)]->empty()) defaultState_ = id;
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  // An empty trigger name reads as the bool "" being true, as it always has.
  if (trigger.empty()) {
    AddBoolTransition(from, "", true, to);
    return;
  }
  transitions_.push_back({from.empty() ? -1 : Id(from), Id(trigger), -1, true, Id(to)});
  MarkDirty();
}

void Animator::AddBoolTransition(const std::string& from, const std::string& flag, bool value,
                                 const std::string& to) {
  transitions_.push_back({from.empty() ? -1 : Id(from), -1, Id(flag), value, Id(to)});
  MarkDirty();
}

void Animator::SetTrigger(const std::string& name) {
  slots_[static_cast<size_t>(Id(name))].triggerSet = true;
  MarkDirty();
}

void Animator::ResetTrigger(const std::string& name) {
  if (const int id = Find(name); id >= 0) slots_[static_cast<size_t>(id)].triggerSet = false;
  MarkDirty();
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const int id = Find(name);
  return id >= 0 && slots_[static_cast<size_t>(id)].triggerSet;
}

void Animator::SetBool(const std::string& name, bool value) {
  slots_[static_cast<size_t>(Id(name))].flag = value;
  MarkDirty();
}

bool Animator::GetBool(const std::string& name) const {
  const int id = Find(name);
  return id >= 0 && slots_[static_cast<size_t>(id)].flag;
}

bool Animator::HasState(const std::string& name) const { return IsState(Find(name)); }

const std::string& Animator::CurrentState() const {
  const int id = started_ ? current_ : defaultState_;
  return id >= 0 ? *names_[static_cast<size_t>(id)] : kNoName;
}

double Animator::StateTime() const { return started_ ? Time::TimeSinceStart() - enteredAt_ : 0; }

bool Animator::IsPlaying() const {
  const int id = started_ ? current_ : defaultState_;
  if (!IsState(id)) return false;
  const State& state = slots_[static_cast<size_t>(id)].state;
  return state.length > 0 && StateTime() + Time::kEpsilon < state.length;
}

void Animator::Enter(int state) {
  started_ = true;
  current_ = state;
  enteredAt_ = Time::TimeSinceStart();
  MarkDirty();
  if (onStateChanged) onStateChanged(*names_[static_cast<size_t>(state)]);
}

void Animator::EnsureStarted() {
  if (!started_ && IsState(defaultState_)) Enter(defaultState_);
}

void Animator::Play(const std::string& state) {
  const int id = Find(state);
  if (!IsState(id)) {
    Log::Warning("animator: no state \"" + state + "\"");
    return;
  }
  Enter(id);
}

bool Animator::TimedStatePending() const {
  if (!IsState(current_)) return false;
  const State& state = slots_[static_cast<size_t>(current_)].state;
  return state.length > 0 && state.next >= 0;
}

void Animator::Update() {
  Step();
  // Nothing left to do until a state, trigger or bool changes (which wakes
  // it) or a timed state runs out (it stays awake for that).
  if (!dirty_ && !(started_ && TimedStatePending())) SetAsleep(true);
}

void Animator::Step() {
  if (!started_ && !IsState(defaultState_)) return;  // nothing to start in
  const bool justStarted = !started_;
  EnsureStarted();
  if (!started_) return;
  if (!justStarted && IsState(current_)) {
    const State& state = slots_[static_cast<size_t>(current_)].state;
    if (state.length > 0 && state.next >= 0 && StateTime() + Time::kEpsilon >= state.length) {
      Enter(state.next);
      return;
    }
  }
  if (!dirty_) return;  // the same look would find nothing again
  dirty_ = false;
  for (const Transition& t : transitions_) {
    if (t.from >= 0 && t.from != current_) continue;
    if (t.trigger >= 0) {
      Slot& trigger = slots_[static_cast<size_t>(t.trigger)];
      if (!trigger.triggerSet) continue;
      trigger.triggerSet = false;
      dirty_ = true;  // awake already: this is its own Update
    } else if (slots_[static_cast<size_t>(t.flag)].flag != t.value || t.to == current_) {
      continue;  // a bool holds its state: no re-entry every frame
    }
    if (IsState(t.to)) Enter(t.to);
    return;
  }
}

}  // namespace engine
