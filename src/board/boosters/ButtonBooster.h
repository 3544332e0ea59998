#pragma once
// The bar button of one booster: adds the booster of its kind to its object
// and arms it on a click.
#include "board/boosters/Booster.h"

class ButtonBooster : public engine::Component {
 public:
  Booster* booster = nullptr;

  void ForceStart(BoosterType type);
  void UseBoosterInterface();

 private:
  void AddBoosterComponent(BoosterType type);
};
