#pragma once
// A popup in the shared frame: at its first frame the frame's copy goes
// under it as its lowest child; the frame's first button closes the popup
// and its first label shows the title.
#include <string>

#include "ui/Popup.h"

namespace engine {
class Text;
}

class PopupCombination : public Popup {
 public:
  std::string keyTextTitle;
  std::string keyTextDesc;
  std::string strTitle;
  std::string strDesc;
  bool showCloseButton = true;
  engine::Text* TextDesc = nullptr;

  void Awake() override;
  void Start() override;

  // The frame's title label, once the frame is in place.
  engine::Text* TitleLabel() const { return title_; }

 private:
  engine::Text* title_ = nullptr;
};
