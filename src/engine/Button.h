#pragma once
// A button: a click (press and release over it) while it is interactable
// calls the onClick listeners.
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
