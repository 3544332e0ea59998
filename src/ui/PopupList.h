#pragma once
// Kinds to view templates: two parallel lists, by engine template name.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/PopupType.h"

class PopupList : public engine::Component {
 public:
  std::vector<PopupType> listPopupType;
  std::vector<std::string> listPopupObject;
  std::map<PopupType, std::string> dicPopupList;

  void Awake() override;
  // The kind's template name, or nullptr when it has none.
  const std::string* GetPopup(PopupType type) const;
};
