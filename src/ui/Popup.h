#pragma once
// Base of every popup view. A view lives from its opening to its closing:
// while it is active and enabled the popup counts as open.
#include "engine/Component.h"
#include "ui/PopupType.h"

class Popup : public engine::Component {
 public:
  PopupType popupType = PopupType::PopupCommonInfo;

  // Enters the open list of the popup manager.
  void OnEnable() override;
};
