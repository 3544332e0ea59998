#pragma once
// A generic button of the game scene: type 0 shows the page named by
// `value` on the page switcher; type 1 names a message for its own object.
#include <string>

#include "engine/Button.h"

class BoosterButton : public engine::Button {
 public:
  int type = 0;
  std::string value;

  void Awake() override;

 private:
  void OnClicked();
};
