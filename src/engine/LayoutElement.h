#pragma once
// Overrides what a layout group reads from one child: a preferred size
// instead of its current one, or no place in the layout at all.
#include "engine/Component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  // Below zero: the child's current size.
  float preferredWidth = -1;
  float preferredHeight = -1;
  // Takes a share of the group's spare room along the group's axis even
  // when the group does not force expansion.
  bool flexible = false;
};

}  // namespace engine
