#include "engine/Animator.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Animator::AddState(const std::string& name, double length, const std::string& next) {
  states_[name] = State{length, next};
  if (defaultState_.empty()) defaultState_ = name;
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  transitions_.push_back({from, trigger, "", true, to});
}

void Animator::AddBoolTransition(const std::string& from, const std::string& flag, bool value,
                                 const std::string& to) {
  transitions_.push_back({from, "", flag, value, to});
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

const std::string& Animator::CurrentState() const {
  return started_ ? current_ : defaultState_;
}

double Animator::StateTime() const { return started_ ? Time::TimeSinceStart() - enteredAt_ : 0; }

bool Animator::IsPlaying() const {
  const auto it = states_.find(CurrentState());
  return it != states_.end() && it->second.length > 0 && StateTime() + Time::kEpsilon < it->second.length;
}

void Animator::Enter(const std::string& name) {
  started_ = true;
  current_ = name;
  enteredAt_ = Time::TimeSinceStart();
  if (onStateChanged) onStateChanged(name);
}

void Animator::EnsureStarted() {
  if (!started_ && HasState(defaultState_)) Enter(defaultState_);
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) {
    Log::Warning("animator: no state \"" + state + "\"");
    return;
  }
  Enter(state);
}

void Animator::Update() {
  if (states_.empty()) return;
  const bool justStarted = !started_;
  EnsureStarted();
  if (!started_) return;
  if (!justStarted) {
    const auto it = states_.find(current_);
    if (it != states_.end() && it->second.length > 0 && !it->second.next.empty() &&
        StateTime() + Time::kEpsilon >= it->second.length) {
      Enter(std::string(it->second.next));
      return;
    }
  }
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (!t.trigger.empty()) {
      if (!IsTriggerSet(t.trigger)) continue;
      triggers_.erase(t.trigger);
    } else if (GetBool(t.flag) != t.value || t.to == current_) {
      continue;  // a bool holds its state: no re-entry every frame
    }
    if (HasState(t.to)) Enter(t.to);
    return;
  }
}

}  // namespace engine
