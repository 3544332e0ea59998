#pragma once
// The common title-and-message popups that OpenCommonPopup fills in. The
// three kinds differ only by their views: yes/no has OK and no buttons,
// info and alarm an OK button; all have a close button.
#include <string>

#include "ui/Popup.h"

namespace engine {
class Text;
}

class PopupCommon : public Popup {
 public:
  engine::Text* TextButton = nullptr;  // may be absent
  engine::Text* TextMessage = nullptr;
  engine::Text* TextTitle = nullptr;

  // An empty text leaves the label as the view has it.
  void SetText(const std::string& title, const std::string& message, const std::string& button);
  virtual void SetText(const std::string& title, const std::string& message, const std::string& buttonYes,
                       const std::string& buttonNo);
};

class PopupCommonAlarm : public PopupCommon {};
class PopupCommonInfo : public PopupCommon {};
class PopupCommonYesNo : public PopupCommon {};
