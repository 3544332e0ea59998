#include "ui/PopupList.h"

#include "engine/Templates.h"

void PopupList::Awake() {
  dicPopupList.clear();
  for (size_t i = 0; i < listPopupType.size() && i < listPopupObject.size(); ++i)
    dicPopupList[listPopupType[i]] = listPopupObject[i];
}

const std::string* PopupList::GetPopup(PopupType type) const {
  auto it = dicPopupList.find(type);
  if (it == dicPopupList.end() || !engine::Templates::IsRegistered(it->second)) return nullptr;
  return &it->second;
}
