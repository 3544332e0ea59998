#pragma once
// Text helpers over the server's language table. No screen uses it today.
#include <string>

#include "engine/Text.h"

class UGuiExtension {
 public:
  // The text of the key in the server's language table ("" when it lacks the key).
  static void SetLangValue(engine::Text* text, const std::string& key);
};
