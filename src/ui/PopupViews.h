#pragma once
// The popup view templates drawn in the game's own style: the shared
// frame, the popup list and one view per kind the game opens. A kind whose
// own view is not built yet shows a plain framed panel with its title and
// its OK and close buttons.
#include <string>

#include "ui/PopupType.h"

class PopupViews {
 public:
  static constexpr const char* kFrameTemplate = "PopupFrame";
  static constexpr const char* kPopupListTemplate = "PopupList";
  // The panel's size in canvas units of the 720x1280 reference canvas.
  static constexpr float kPanelWidth = 600;
  static constexpr float kPanelHeight = 700;

  // Registers every template that is not registered yet, so a view the
  // game registers first under the same name stays.
  static void Register();
  // The template name of a kind ("Popup/PopupGameStart").
  static std::string TemplateName(PopupType type);
};
