#pragma once
// A tuning value for the colour bomb's throw, kept on a template; nothing reads it.
#include "engine/Component.h"

class RainbowBombTestEffect : public engine::Component {
 public:
  float ThrowTime = 0.4f;
};
