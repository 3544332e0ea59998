/*
 * Looks up the built-in text of StringKey and puts it on the object's UI text, with the font set
 * first even when the key is unknown.
 */
#include "foundation/LocalizingText.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"

void LocalizingText::Refresh() {
  engine::Text* text = gameObject()->GetComponent<engine::Text>();
  if (text == nullptr) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  texts->SetFont(text);
  if (std::string value = texts->GetLangValue(StringKey); !value.empty()) text->text = std::move(value);
}
