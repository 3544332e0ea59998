#include "engine/InputField.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Text.h"

namespace engine {
namespace {

// Drops control bytes (a pasted line break, a tab): the field holds one line.
std::string Printable(const std::string& typed) {
  std::string out;
  for (const char c : typed) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7f) out += c;
  }
  return out;
}

// Takes off the last UTF-8 character: its continuation bytes and its lead.
void PopCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::Set(const std::string& text, bool sendCallback) {
  if (text_ == text) return;
  text_ = text;
  UpdateLabel();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::OnSelect() {
  if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
  focused_ = true;
  SetAsleep(false);
  Input::StartTextInput();
  UpdateLabel();
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

void InputField::EndEdit() {
  focused_ = false;
  Input::StopTextInput();
  UpdateLabel();
  onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Hidden with the focus: the edit is dropped, not ended.
  if (focused_) {
    focused_ = false;
    Input::StopTextInput();
  }
  if (EventSystem* events = EventSystem::Current(); events != nullptr && events->CurrentSelectedGameObject() == gameObject())
    events->SetSelectedGameObject(nullptr);
}

void InputField::Update() {
  // Unfocused it has nothing to read: out of the walk until selected.
  if (!focused_) {
    SetAsleep(true);
    return;
  }
  // Typed text first, then Backspace: within one frame the input keeps no
  // order between the two.
  std::string edited = text_ + Printable(Input::InputString());
  if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(edited);
  Set(edited, true);
  if (Input::GetKeyDown(KeyCode::Return)) {
    // Through the selection, so that the next tap on the field selects it again.
    EventSystem* events = EventSystem::Current();
    if (events != nullptr && events->CurrentSelectedGameObject() == gameObject())
      events->SetSelectedGameObject(nullptr);
    else
      EndEdit();
  }
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.Get()) label->text = focused_ ? text_ + "|" : text_;
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
