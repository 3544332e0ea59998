#include "engine/InputField.h"

#include <exception>
#include <string>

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

size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

std::string InputField::Accept(const std::string& text, const std::string& typed) const {
  std::string out = text;
  size_t count = CharacterCount(out);
  const std::string printable = Printable(typed);
  for (size_t i = 0; i < printable.size();) {
    // One whole UTF-8 character at a time.
    size_t len = 1;
    while (i + len < printable.size() && (static_cast<unsigned char>(printable[i + len]) & 0xC0) == 0x80) ++len;
    const std::string ch = printable.substr(i, len);
    i += len;
    if (contentType == ContentType::IntegerNumber) {
      const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
      const bool sign = ch == "-" && out.empty();
      if (!digit && !sign) continue;
    }
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    out += ch;
    ++count;
  }
  return out;
}

int InputField::IntValue(int fallback) const {
  if (text_.empty() || text_ == "-") return fallback;
  try {
    size_t used = 0;
    const int v = std::stoi(text_, &used);
    return used == text_.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;  // out of range
  }
}

void InputField::SetFocused(bool focused) {
  focused_ = focused;
  if (focused) {
    focusedField_ = this;
  } else if (focusedField_ == this) {
    focusedField_ = nullptr;
  }
}

void InputField::Set(const std::string& text, bool sendCallback) {
  if (text_ == text) return;
  text_ = text;
  UpdateLabel();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::OnSelect() {
  if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
  SetFocused(true);
  SetAsleep(false);
  Input::StartTextInput();
  UpdateLabel();
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

void InputField::EndEdit() {
  SetFocused(false);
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
    SetFocused(false);
    Input::StopTextInput();
  }
  if (EventSystem* events = EventSystem::Current(); events != nullptr && events->CurrentSelectedGameObject() == gameObject())
    events->SetSelectedGameObject(nullptr);
}

void InputField::OnDestroy() {
  if (focusedField_ == this) focusedField_ = nullptr;
}

void InputField::Update() {
  // Unfocused it has nothing to read: out of the walk until selected.
  if (!focused_) {
    SetAsleep(true);
    return;
  }
  // Typed text first, then Backspace: within one frame the input keeps no
  // order between the two.
  std::string edited = Accept(text_, Input::InputString());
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
