#pragma once
// Scales the particle systems under it by the screen's shape, so effects
// keep their size against the layout whichever way the screen is turned.
#include "engine/Component.h"

class UIEffectScaler : public engine::Component {
 public:
  void OnEnable() override;
  // S x 960 / (L x 640) for the shorter side S and the longer side L.
  static float ScaleFor(int width, int height);
};
