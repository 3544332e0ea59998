#pragma once
// Clips the UI elements below its object to the rectangle of the Graphic on
// the same object, for drawing and for hits, as RectMask2D does. Without a
// Graphic it clips nothing. With showMaskGraphic off the graphic itself is
// not drawn (it is still hit, so the masked area keeps its taps).
#include "engine/Component.h"
#include "engine/UiHitLists.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  void OnEnable() override { UiHitLists::Join(this); }
  void OnDisable() override { UiHitLists::Leave(this); }
};

}  // namespace engine
