/*
 * The pointer handlers and the interactable switch change a flag and call EvaluateState, which
 * works out the state afresh and hands it to DoStateTransition if it differs from the one last
 * shown. That remembered state keeps repeated events from restarting a fade. Enabling forgets it
 * and shows the current state without a fade; disabling forgets it too, and clears the pointer
 * flags.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  EvaluateState(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectAt(gameObject()).interactable;
}

SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateState(false);
}

// A press while not interactable is dropped, so becoming interactable with the pointer still held
// does not show Pressed.
void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  isPointerDown_ = true;
  EvaluateState(false);
}

// Unlike a press, a release is taken even when not interactable; otherwise a widget switched off
// in mid-press would stay Pressed once switched on again.
void Selectable::OnPointerUp(PointerEventData&) {
  isPointerDown_ = false;
  EvaluateState(false);
}

void Selectable::Awake() { Target(); }

Graphic* Selectable::Target() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  return targetGraphic.Get();
}

void Selectable::OnEnable() {
  shownValid_ = false;
  EvaluateState(true);
}

void Selectable::OnDisable() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  shownValid_ = false;
  if (Graphic* g = Target(); g != nullptr && transition == Transition::ColorTint)
    g->CrossFadeColor({1, 1, 1, 1}, 0);
}

void Selectable::EvaluateState(bool instant) {
  // Nothing is recorded as shown while inactive; OnEnable catches up.
  if (!IsActiveAndEnabled()) return;
  const SelectionState s = CurrentSelectionState();
  if (shownValid_ && s == shown_) return;
  shown_ = s;
  shownValid_ = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = Target();
  if (g == nullptr) return;
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  // The multiplier scales alpha too: at 2, the default disabled alpha of 0.5 is passed on as 1.
  const float m = colors.colorMultiplier;
  g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration);
}

}  // namespace engine
