#include "ui/ButtonActiveGameobject.h"

void ButtonActiveGameobject::Start() {
  engine::Button::Start();
  transition = engine::Transition::None;
  // The state objects are set after the button is made: show the look it is in now.
  DoStateTransition(CurrentSelectionState(), true);
}

void ButtonActiveGameobject::DoStateTransition(engine::SelectionState state, bool) {
  bool normal = false;
  switch (state) {
    case engine::SelectionState::Normal: normal = true; break;
    case engine::SelectionState::Disabled: normal = false; break;
    default: return;
  }
  if (engine::GameObject* go = ObjNormalState.Get()) go->SetActive(normal);
  if (engine::GameObject* go = ObjDisabledState.Get()) go->SetActive(!normal);
}
