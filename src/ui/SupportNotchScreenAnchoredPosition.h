#pragma once
// Keeps a rect's anchored position for a notched screen; SetPosition puts it
// at `yPosition` (x kept). The UI root finds no notch, so it only keeps.
#include "engine/Component.h"
#include "engine/Math.h"

class SupportNotchScreenAnchoredPosition : public engine::Component {
 public:
  bool SupportOrientation = false;
  float yPosition = 0;
  engine::Vec2 orgAnchoredPosition{};
  bool isNotchScreen = false;
  bool isPortraitView = true;

  void Start() override;
  void SetPosition();
};
