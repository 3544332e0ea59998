#pragma once
// An on/off switch: a click flips it; onValueChanged hears every change.
// Its graphic (the check mark) is shown only while it is on.
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  WeakRef<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool sendCallback);
  void UpdateGraphic();
  bool isOn_ = false;
  WeakRef<ToggleGroup> group_;
};

}  // namespace engine
