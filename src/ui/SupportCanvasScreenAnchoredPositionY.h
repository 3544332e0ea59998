#pragma once
// The anchored y a rect takes on a tall canvas; set in the view, applied by
// no step of its own.
#include "engine/Component.h"

class SupportCanvasScreenAnchoredPositionY : public engine::Component {
 public:
  float yPosition = 0;
};
