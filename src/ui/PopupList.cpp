/*
 * Pairs the two lists into one map on Awake; lookups before that find nothing.
 */
#include "ui/PopupList.h"

#include "ui/KindTemplates.h"

void PopupList::Awake() { dicPopupList = KindTemplates<PopupType>::Pair(listPopupType, listPopupObject); }

const std::string* PopupList::GetPopup(PopupType type) const {
  return KindTemplates<PopupType>::Find(dicPopupList, type);
}
