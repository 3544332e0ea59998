/*
 * Lets one toggle of a group push the others off, working on fresh lists of the living, active
 * members so that callbacks may join or leave meanwhile.
 */
#include "engine/ToggleGroup.h"

#include <algorithm>

#include "engine/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const auto& w : toggles_)
    if (Toggle* t = w.Get(); t != nullptr && t->IsActiveAndEnabled()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool keep = allowSwitchOff;
  // Without this the last toggle turned off would find none on and switch itself back on in
  // Toggle::Set.
  allowSwitchOff = true;
  for (Toggle* t : Members()) {
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = keep;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), WeakRef<Toggle>(toggle)) == toggles_.end())
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // References whose toggle is gone are swept out here too.
  std::erase_if(toggles_, [toggle](const WeakRef<Toggle>& w) { return w.Get() == nullptr || w.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* t : Members()) {
    if (t == toggle || !t->IsOn()) continue;
    if (sendCallback) {
      // `toggle` is already on by now, so the group lets this one go off.
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

}  // namespace engine
