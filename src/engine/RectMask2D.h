#pragma once
// Clips every UI element below its object to its object's rectangle (the
// screen bounds of it): what lies outside is neither drawn nor hit, so an
// element scrolled out of view cannot be tapped. Masks inside masks clip to
// the overlap. The object's own graphics are not clipped by it.
#include "engine/Component.h"
#include "engine/UiHitLists.h"

namespace engine {

class RectMask2D : public Component {
 public:
  void OnEnable() override { UiHitLists::Join(this); }
  void OnDisable() override { UiHitLists::Leave(this); }
};

}  // namespace engine
