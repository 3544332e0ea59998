#pragma once
// On a tall screen (height at least twice the width) the canvas scaler of
// its object takes the scene's own width-or-height match.
#include "engine/Component.h"

class SupportNotchScreenCanvasScaler : public engine::Component {
 public:
  bool SupportOrientation = false;
  float matchWidthOrHeight = 0;
  float orgMathWidthOrHeight = 0;
  bool isNotchScreen = false;
  bool isPortraitView = true;

  void Start() override;
  void SetValue();
  static bool IsTallScreen(int width, int height);
};
