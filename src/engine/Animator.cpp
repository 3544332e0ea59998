/*
 * Runs a small state machine over numbers: each state, trigger and bool name becomes an id. An
 * animator reads a definition that may be shared, keeps names unknown to it on the side, and takes
 * its own copy only when told a new state or transition. Update calls Step to start, time out or
 * change the state, then sleeps if nothing is pending. MarkDirty is what wakes it, so a change to
 * anything a transition reads has to go through it.
 */
#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

const std::string kNoName;

}  // namespace

int AnimatorDefinition::Find(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (*names_[i] == name) return static_cast<int>(i);
  return -1;
}

// names_ and states_ grow together so that one id fits both. A trigger or bool gets a state slot
// too, with exists left false.
int AnimatorDefinition::Id(const std::string& name) {
  if (const int found = Find(name); found >= 0) return found;
  names_.push_back(std::make_shared<const std::string>(name));
  states_.emplace_back();
  return static_cast<int>(names_.size()) - 1;
}

void AnimatorDefinition::AddState(const std::string& name, double length, const std::string& next) {
  const int id = Id(name);
  const int nextId = next.empty() ? -1 : Id(next);
  // Indexed only after Id(next), which may make states_ grow. A next state named before its own
  // AddState has an id but does not exist as a state until then.
  states_[static_cast<size_t>(id)] = State{true, length, nextId};
  if (defaultState_ < 0 || names_[static_cast<size_t>(defaultState_)]->empty()) defaultState_ = id;
}

void AnimatorDefinition::AddTriggerTransition(const std::string& from, const std::string& trigger,
                                              const std::string& to) {
  // An empty trigger name reads as the bool "" being true, as it always has.
  if (trigger.empty()) {
    AddBoolTransition(from, "", true, to);
    return;
  }
  const int fromId = from.empty() ? -1 : Id(from);
  const int triggerId = Id(trigger);
  transitions_.push_back({fromId, triggerId, -1, true, Id(to)});
}

void AnimatorDefinition::AddBoolTransition(const std::string& from, const std::string& flag, bool value,
                                           const std::string& to) {
  const int fromId = from.empty() ? -1 : Id(from);
  const int flagId = Id(flag);
  transitions_.push_back({fromId, -1, flagId, value, Id(to)});
}

void Animator::UseDefinition(std::shared_ptr<const AnimatorDefinition> definition) {
  def_ = std::move(definition);
  own_ = nullptr;
  // Ids belong to one definition, so names, triggers and bools kept under the old one are dropped:
  // the same numbers could mean other names in the new one.
  extraNames_.clear();
  triggers_ = {};
  flags_ = {};
  MarkDirty();
}

AnimatorDefinition& Animator::Own() {
  if (own_ == nullptr) {
    auto copy = def_ ? std::make_shared<AnimatorDefinition>(*def_) : std::make_shared<AnimatorDefinition>();
    // Appended in their old order, so ids stay the same and the set triggers and bools stay right:
    // with 5 definition names, the second extra name is id 6 before and after.
    for (auto& name : extraNames_) {
      copy->names_.push_back(std::move(name));
      copy->states_.emplace_back();
    }
    own_ = copy.get();
    def_ = std::move(copy);
    extraNames_.clear();
  }
  return *own_;
}

int Animator::Find(const std::string& name) const {
  const int found = def_ ? def_->Find(name) : -1;
  if (found >= 0) return found;
  const int base = def_ ? static_cast<int>(def_->names_.size()) : 0;
  for (size_t i = 0; i < extraNames_.size(); ++i)
    if (*extraNames_[i] == name) return base + static_cast<int>(i);
  return -1;
}

int Animator::Id(const std::string& name) {
  if (own_ != nullptr) return own_->Id(name);
  if (const int found = Find(name); found >= 0) return found;
  // A name the shared definition does not know stays with this animator.
  extraNames_.push_back(std::make_shared<const std::string>(name));
  return (def_ ? static_cast<int>(def_->names_.size()) : 0) + static_cast<int>(extraNames_.size()) - 1;
}

void Animator::AddState(const std::string& name, double length, const std::string& next) {
  Own().AddState(name, length, next);
  MarkDirty();
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  Own().AddTriggerTransition(from, trigger, to);
  MarkDirty();
}

void Animator::AddBoolTransition(const std::string& from, const std::string& flag, bool value,
                                 const std::string& to) {
  Own().AddBoolTransition(from, flag, value, to);
  MarkDirty();
}

void Animator::SetTrigger(const std::string& name) {
  triggers_.Set(Id(name), true);
  MarkDirty();
}

void Animator::ResetTrigger(const std::string& name) {
  // Find, not Id: resetting a name never told must not register it.
  if (const int id = Find(name); id >= 0) triggers_.Set(id, false);
  MarkDirty();
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const int id = Find(name);
  return id >= 0 && triggers_.Get(id);
}

void Animator::SetBool(const std::string& name, bool value) {
  flags_.Set(Id(name), value);
  MarkDirty();
}

bool Animator::GetBool(const std::string& name) const {
  const int id = Find(name);
  return id >= 0 && flags_.Get(id);
}

bool Animator::HasState(const std::string& name) const { return IsState(Find(name)); }

const std::string& Animator::CurrentState() const {
  const int id = started_ ? current_ : DefaultState();
  return id >= 0 ? Name(id) : kNoName;
}

double Animator::StateTime() const { return started_ ? Time::TimeSinceStart() - enteredAt_ : 0; }

bool Animator::IsPlaying() const {
  const int id = started_ ? current_ : DefaultState();
  if (!IsState(id)) return false;
  const State& state = def_->states_[static_cast<size_t>(id)];
  // The counterpart of the test in Step, with the same epsilon, so a timed state stops playing at
  // the moment it is due to leave.
  return state.length > 0 && StateTime() + Time::kEpsilon < state.length;
}

void Animator::Enter(int state) {
  started_ = true;
  current_ = state;
  enteredAt_ = Time::TimeSinceStart();
  MarkDirty();
  // Called last, when the new state and time are in place, because the listener may read them or
  // call Play again.
  if (onStateChanged) onStateChanged(Name(state));
}

void Animator::EnsureStarted() {
  if (!started_ && IsState(DefaultState())) Enter(DefaultState());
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
  const State& state = def_->states_[static_cast<size_t>(current_)];
  // A timed state without a next one need not keep the animator awake: no change of state follows
  // at its end.
  return state.length > 0 && state.next >= 0;
}

void Animator::Update() {
  Step();
  // Nothing left to do until a state, trigger or bool changes (which wakes
  // it) or a timed state runs out (it stays awake for that).
  if (!dirty_ && !(started_ && TimedStatePending())) SetAsleep(true);
}

void Animator::Step() {
  if (!started_ && !IsState(DefaultState())) return;  // nothing to start in
  const bool justStarted = !started_;
  EnsureStarted();
  if (!started_) return;
  // A timed end goes before the transitions, which wait for the next frame. Entered at 2.0 with
  // length 0.5, the state leaves in the first frame at 2.5 or later, give or take epsilon.
  if (!justStarted && IsState(current_)) {
    const State& state = def_->states_[static_cast<size_t>(current_)];
    if (state.length > 0 && state.next >= 0 && StateTime() + Time::kEpsilon >= state.length) {
      Enter(state.next);
      return;
    }
  }
  if (!dirty_) return;  // the same look would find nothing again
  // Cleared before the walk, so that Enter or a used trigger can set it again and the next frame
  // looks once more.
  dirty_ = false;
  // Enter ends the walk: a listener may give this animator its own copy.
  for (const Transition& t : def_->transitions_) {
    if (t.from >= 0 && t.from != current_) continue;
    if (t.trigger >= 0) {
      if (!triggers_.Get(t.trigger)) continue;
      triggers_.Set(t.trigger, false);
      dirty_ = true;  // awake already: this is its own Update
    } else if (flags_.Get(t.flag) != t.value || t.to == current_) {
      continue;  // a bool holds its state: no re-entry every frame
    }
    // The walk ends at the first match even when its target does not exist as a state; a trigger
    // is used up all the same.
    if (IsState(t.to)) Enter(t.to);
    return;
  }
}

}  // namespace engine
