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
//
// The states and transitions may come from an AnimatorDefinition shared by
// every object made from one template; each animator then keeps only its
// current state, time and trigger and bool values. Telling a shared
// animator a new state or transition gives it its own copy first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// States and transitions, built once and read by many animators.
class AnimatorDefinition {
 public:
  void AddState(const std::string& name, double length = 0, const std::string& next = "");
  void AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to);
  void AddBoolTransition(const std::string& from, const std::string& flag, bool value, const std::string& to);
  void SetDefaultState(const std::string& name) { defaultState_ = Id(name); }

 private:
  friend class Animator;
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
  // Every name told (states, triggers, bools) gets a small number once, so a
  // frame compares numbers, not strings.
  int Id(const std::string& name);
  int Find(const std::string& name) const;  // -1 when never told

  // By id; each name stays where it is (and is shared by copies), so a
  // reference handed out stays good.
  std::vector<std::shared_ptr<const std::string>> names_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = -1;
};

class Animator : public Component {
 public:
  // Takes states and transitions from `definition`, shared, in place of
  // any told so far.
  void UseDefinition(std::shared_ptr<const AnimatorDefinition> definition);

  // `length` in scaled seconds; 0 lasts until a transition leaves it.
  void AddState(const std::string& name, double length = 0, const std::string& next = "");
  // `from` empty: from any state. Checked in the order added.
  void AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to);
  void AddBoolTransition(const std::string& from, const std::string& flag, bool value, const std::string& to);
  // The state entered on the first frame (default: the first state added).
  void SetDefaultState(const std::string& name) {
    Own().SetDefaultState(name);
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
  using State = AnimatorDefinition::State;
  using Transition = AnimatorDefinition::Transition;
  // Trigger or bool values by name id: the first 64 in a word, more beside.
  struct Bits {
    uint64_t low = 0;
    std::vector<bool> high;
    bool Get(int id) const {
      if (id < 64) return (low >> id) & 1u;
      const size_t i = static_cast<size_t>(id - 64);
      return i < high.size() && high[i];
    }
    void Set(int id, bool value) {
      if (id < 64) {
        low = value ? low | (uint64_t{1} << id) : low & ~(uint64_t{1} << id);
        return;
      }
      const size_t i = static_cast<size_t>(id - 64);
      if (i >= high.size()) {
        if (!value) return;
        high.resize(i + 1);
      }
      high[i] = value;
    }
  };
  // The definition to change: a copy of a shared one (with the names this
  // animator was told since), or a new one.
  AnimatorDefinition& Own();
  int Id(const std::string& name);
  int Find(const std::string& name) const;  // -1 when never told
  const std::string& Name(int id) const {
    const size_t n = def_ ? def_->names_.size() : 0;
    const size_t i = static_cast<size_t>(id);
    return i < n ? *def_->names_[i] : *extraNames_[i - n];
  }
  int DefaultState() const { return def_ ? def_->defaultState_ : -1; }
  void Enter(int state);
  // Something a transition reads changed: look again (and wake, if asleep).
  void MarkDirty() {
    dirty_ = true;
    if (Asleep()) SetAsleep(false);
  }
  bool TimedStatePending() const;
  void Step();
  void EnsureStarted();
  bool IsState(int id) const {
    return id >= 0 && def_ && static_cast<size_t>(id) < def_->states_.size() &&
           def_->states_[static_cast<size_t>(id)].exists;
  }

  std::shared_ptr<const AnimatorDefinition> def_;
  AnimatorDefinition* own_ = nullptr;  // def_ when this animator alone may change it
  // Trigger and bool names told to this animator that a shared definition
  // does not know: their ids follow the definition's.
  std::vector<std::shared_ptr<const std::string>> extraNames_;
  Bits triggers_;
  Bits flags_;
  int current_ = -1;
  // Something a transition reads (state, trigger, bool) changed since the
  // transitions last found nothing to take: only then are they looked at.
  bool dirty_ = true;
  double enteredAt_ = 0;
  bool started_ = false;
};

}  // namespace engine
