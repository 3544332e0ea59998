/*
 * Fills the labels of the common popups, passing over missing ones; the title and message labels
 * also get their font set when their text was left alone, while the button label gets no font
 * here.
 */
#include "ui/PopupCommon.h"

#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"

void PopupCommon::SetText(const std::string& title, const std::string& message, const std::string& button) {
  if (!title.empty() && TextTitle != nullptr) TextTitle->text = title;
  if (!message.empty() && TextMessage != nullptr) TextMessage->text = message;
  if (TextButton != nullptr && !button.empty()) TextButton->text = button;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (TextTitle != nullptr) texts->SetFont(TextTitle);
  if (TextMessage != nullptr) texts->SetFont(TextMessage);
}

void PopupCommon::SetText(const std::string&, const std::string&, const std::string&, const std::string&) {}
