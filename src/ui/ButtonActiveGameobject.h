#pragma once
// A button that shows its states by switching two child objects instead of
// tinting: one for the normal look, one for the disabled look. Highlighted,
// pressed and selected keep whichever look is shown, so a button that turns
// interactable under the pointer keeps its disabled look until it is normal.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class ButtonActiveGameobject : public engine::Button {
 public:
  engine::WeakRef<engine::GameObject> ObjNormalState;    // may be empty
  engine::WeakRef<engine::GameObject> ObjDisabledState;  // may be empty

  void Start() override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;
};
