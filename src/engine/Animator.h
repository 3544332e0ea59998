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
#include <memory>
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
  void SetDefaultState(const std::string& name) {
    defaultState_ = Id(name);
    MarkDirty();
  }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;  // false when never set

  // Enters the state now (again, when it is the current one); an unknown name is
  // ignored (logged).
  void Play(const std::string& state);
  bool HasState(const std::string& name) const;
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
  // Every name the animator was told (states, triggers, bools) gets a small
  // number once, so a frame compares numbers, not strings.
  int Id(const std::string& name);
  int Find(const std::string& name) const;  // -1 when never told
  struct State {
    bool exists = false;
    double length = 0;
    int next = -1;
  };
  struct Transition {
    int from = -1;     // -1: from any state
    int trigger = -1;  // -1 for a bool transition
    int flag = -1;
    bool value = true;
    int to = -1;
  };
  // Per name id; grown with the names.
  struct Slot {
    State state;
    bool triggerSet = false;
    bool flag = false;
  };
  void Enter(int state);
  // Something a transition reads changed: look again (and wake, if asleep).
  void MarkDirty() {
    dirty_ = true;
    if (Asleep()) SetAsleep(false);
  }
  bool TimedStatePending() const;
  void Step();
  void EnsureStarted();
  bool IsState(int id) const { return id >= 0 && slots_[static_cast<size_t>(id)].state.exists; }

  // By id; each name stays where it is, so a reference handed out stays good.
  std::vector<std::unique_ptr<const std::string>> names_;
  std::vector<Slot> slots_;
  std::vector<Transition> transitions_;
  int defaultState_ = -1;
  int current_ = -1;
  // Something a transition reads (state, trigger, bool) changed since the
  // transitions last found nothing to take: only then are they looked at.
  bool dirty_ = true;
  double enteredAt_ = 0;
  bool started_ = false;
};

}  // namespace engine
