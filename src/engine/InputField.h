#pragma once
// A one-line text field: a tap on it gives it the focus (and turns the
// device's text input on), typed text is appended while it has the focus,
// Backspace takes off the last character (a whole UTF-8 sequence), and
// Enter or a tap anywhere else ends the edit. onValueChanged hears every
// change of the text, onEndEdit the text when an edit ends.
//
// An IntegerNumber field takes only digits and a leading minus sign;
// characterLimit caps the characters typed (0: none). While a field has the
// focus, Focused() names it, so keys that also work as shortcuts (digits,
// Backspace, Enter) stay with the field: shortcut code asks before acting.
//
// textComponent shows the text (with a caret while focused); placeholder
// shows only while the text is empty and the field has no focus.
#include <string>

#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
 public:
  enum class ContentType : int { Standard = 0, IntegerNumber = 1 };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  WeakRef<Text> textComponent;
  WeakRef<Graphic> placeholder;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  bool IsFocused() const { return focused_; }
  // The field being edited now; nullptr when none.
  static InputField* Focused() { return focusedField_; }
  // An IntegerNumber field's value; `fallback` when empty or not a number.
  int IntValue(int fallback = 0) const;

  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  static void ResetClassState() { focusedField_ = nullptr; }
  inline static const ClassStateReset classStateReset{"InputField", &ResetClassState};

 private:
  void Set(const std::string& text, bool sendCallback);
  void EndEdit();
  void UpdateLabel();
  void SetFocused(bool focused);
  // What typing `typed` after `text` leaves, by content type and limit.
  std::string Accept(const std::string& text, const std::string& typed) const;

  inline static InputField* focusedField_ = nullptr;

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
