#pragma once
// Shows the built-in text of one key on its object's UI text, once, when it
// starts; an unknown key leaves the text it had.
#include <string>

#include "engine/Component.h"

class LocalizingText : public engine::Component {
 public:
  std::string StringKey;

  void Start() override { Refresh(); }
  void Refresh();
};
