#pragma once
// A one-line text field: a tap on it gives it the focus (and turns the
// device's text input on), typed text is appended while it has the focus,
// Backspace takes off the last character (a whole UTF-8 sequence), and
// Enter or a tap anywhere else ends the edit. onValueChanged hears every
// change of the text, onEndEdit the text when an edit ends.
//
// textComponent shows the text (with a caret while focused); placeholder
// shows only while the text is empty and the field has no focus.
#include <string>

#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
 public:
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  WeakRef<Text> textComponent;
  WeakRef<Graphic> placeholder;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  bool IsFocused() const { return focused_; }

  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Set(const std::string& text, bool sendCallback);
  void EndEdit();
  void UpdateLabel();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
