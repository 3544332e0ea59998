#pragma once
// Sizes its object to the preferred size of the layout group on the same
// object, per axis, before the group places the children; so a scroll
// view's content grows and shrinks with its list.
#include "engine/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode : int { Unconstrained = 0, PreferredSize = 1 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Sets the size now; the group calls it before each pass.
  void Fit();
};

}  // namespace engine
