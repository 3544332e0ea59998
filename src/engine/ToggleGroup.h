#pragma once
// Toggles of one group exclude each other: turning one on turns the others
// off. Unless allowSwitchOff is set, the toggle that is on cannot be turned
// off by itself, so one always stays on once any was.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // Active toggles of the group that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

  // Called by the toggles.
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);

 private:
  std::vector<Toggle*> Members() const;
  std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace engine
