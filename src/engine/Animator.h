#pragma once
// A small animation state machine: named states, triggers, bools and a
// table of transitions. Each frame (in Update, scaled time) the current
// state's first matching transition is taken: a trigger that is set (and is
// then consumed) or a bool that has the wanted value. A state with a length
// and a `next` state goes there once it has run that long. Triggers that no
// transition used stay set until used or reset.
//
// It moves nothing by itself; the object's own code reads CurrentState()
// and StateTime(), or listens with onStateChanged.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  // `length` in scaled seconds; 0 lasts until a transition leaves it.
  void AddState(const std::string& name, double length = 0, const std::string& next = "");
  // `from` empty: from any state. Checked in the order added.
  void AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to);
  void AddBoolTransition(const std::string& from, const std::string& flag, bool value, const std::string& to);
  // The state entered on the first frame (default: the first state added).
  void SetDefaultState(const std::string& name) { defaultState_ = name; }

  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;  // false when never set

  // Enters the state now (again, when it is the current one); an unknown name is
  // ignored (logged).
  void Play(const std::string& state);
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }
  const std::string& CurrentState() const;
  bool IsInState(const std::string& name) const { return CurrentState() == name; }
  // Scaled seconds since the current state was entered.
  double StateTime() const;
  // Inside a state with a length that has not yet run out.
  bool IsPlaying() const;

  // Called with the state entered.
  std::function<void(const std::string&)> onStateChanged;

  void Update() override;

 private:
  struct State {
    double length = 0;
    std::string next;
  };
  struct Transition {
    std::string from;
    std::string trigger;  // empty for a bool transition
    std::string flag;
    bool value = true;
    std::string to;
  };
  void Enter(const std::string& name);
  void EnsureStarted();

  std::map<std::string, State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, bool> bools_;
  std::string defaultState_;
  std::string current_;
  double enteredAt_ = 0;
  bool started_ = false;
};

}  // namespace engine
