#pragma once
// Fits the main camera to how the device is held: the full board upright,
// a closer view on its side.
#include "engine/Component.h"

class RotationCheckGameCamera : public engine::Component {
 public:
  static constexpr float kPortraitSize = 5.7f;
  static constexpr float kLandscapeSize = 3.4f;

 private:
  void Update() override;
};
