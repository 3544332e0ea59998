#pragma once
// Sets the scale factor of the canvas on its object. ScaleWithScreenSize
// fits the reference resolution to the canvas's pixel size: matching the
// width (0), the height (1) or a blend between them, taken logarithmically
// so that halving one side and doubling the other cancel out.
// ConstantPixelSize uses scaleFactor as it stands.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectSetting.h"
#include "engine/Screen.h"

namespace engine {

enum class CanvasScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
 public:
  // A write of another value re-lays the canvas out when next asked.
  RectSetting<CanvasScaleMode> uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  RectSetting<Vec2> referenceResolution =
      Vec2{static_cast<float>(Screen::kDesignWidth), static_cast<float>(Screen::kDesignHeight)};
  RectSetting<float> matchWidthOrHeight = 0.0f;
  RectSetting<float> scaleFactor = 1.0f;

  // Screen pixels per canvas unit for a canvas of this pixel size.
  float ScaleFactorFor(Vec2 pixelSize) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
