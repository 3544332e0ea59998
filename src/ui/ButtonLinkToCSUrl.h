#pragma once
// Opens the help desk page in the system browser; bound to a button's click.
#include "engine/Component.h"

class ButtonLinkToCSUrl : public engine::Component {
 public:
  void OnPressButton();
};
