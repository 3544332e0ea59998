#pragma once
// The 2D camera settings a screen may read and set: the resolution it was
// laid out for and how many pixels make one world unit. Drawing does not
// read them yet; a screen that scales by them does so itself.
#include "engine/Component.h"

namespace engine {

class PixelPerfectCamera : public Component {
 public:
  int targetResolutionX = 0;
  int targetResolutionY = 0;
  float orthographicPixelsPerMetre = 1;
};

}  // namespace engine
