/*
 * Shows and hides event icons with the box that suits them: Init shows an icon without a time
 * limit at once, while a timed one appears with the call that brings its remaining time.
 */
#include "live/AbstractUIIcon.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace {

void ShowText(engine::Text* label, const std::string& value) {
  // Assigns only a changed text, so repeated calls with the same remaining time leave the label
  // alone.
  if (label != nullptr && label->text != value) label->text = value;
}

}  // namespace

void AbstractUIIcon::Active() {
  if (!gameObject()->ActiveSelf()) gameObject()->SetActive(true);
}

void AbstractUIIcon::DeActive() {
  if (gameObject()->ActiveSelf()) gameObject()->SetActive(false);
}

// IsTimeEvent must be set before this runs, because the box is chosen here and not again in
// Active.
void IconHalloween::Init() {
  AbstractUIIcon::Init();
  if (IsTimeEvent()) {
    if (objLimit != nullptr) objLimit->SetActive(true);
  } else {
    if (objLimit != nullptr) objLimit->SetActive(false);
    Active();
  }
}

void IconHalloween::Active(const std::string& value) {
  ShowText(textRemainTime, value);
  Active();
}

void IconPartyTime::Init() {
  AbstractUIIcon::Init();
  if (objUnLimit != nullptr) objUnLimit->SetActive(!IsTimeEvent());
  if (objLimit != nullptr) objLimit->SetActive(IsTimeEvent());
  if (!IsTimeEvent()) Active();
}

void IconPartyTime::Active(const std::string& value) {
  ShowText(textRemainTime, value);
  Active();
}
