#include "ui/Popup.h"

#include "ui/PopupManager.h"

void Popup::OnEnable() { PopupManager::Instance()->OnPopupOpened(this); }
