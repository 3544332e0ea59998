/*
 * Keeps a switch, its check mark and its group in step: changes go through Set, which lets an
 * active group overrule the new state before the graphic and the callback see it.
 */
#include "engine/Toggle.h"

#include "engine/Graphic.h"
#include "engine/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group == nullptr) return;
  group->RegisterToggle(this);
  // Joining a group that already has one on: only one stays on.
  if (isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(this, true);
}

void Toggle::Set(bool on, bool sendCallback) {
  if (isOn_ == on) return;
  const bool before = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  if (g != nullptr && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Turning off the last one on in a group without allowSwitchOff puts isOn_ back to true. It
    // then equals `before`, so onValueChanged stays silent.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  UpdateGraphic();
  if (sendCallback && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

}  // namespace engine
