#pragma once
// Overrides what a layout group reads from one child: a preferred size
// instead of its current one, or no place in the layout at all. A change
// (its values, enabling or disabling it) tells the group above.
#include "engine/Component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  // Below zero: the child's current size.
  float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float width);
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float height);
  // Takes a share of the group's spare room along the group's axis even
  // when the group does not force expansion.
  bool Flexible() const { return flexible_; }
  void SetFlexible(bool flexible);

  void OnEnable() override { TellGroup(); }
  void OnDisable() override { TellGroup(); }

 private:
  void TellGroup() const;
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  bool flexible_ = false;
};

}  // namespace engine
