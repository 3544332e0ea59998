#include "ui/PopupAppQuit.h"

#include "data/ServerDataTable.h"
#include "engine/Application.h"
#include "ui/PopupManager.h"

void PopupAppQuit::Start() { Popup::Start(); }

bool PopupAppQuit::CrossPromotionHandOver() {
  // The list of other games has no client yet, so it never counts as loaded.
  constexpr bool crossPromotionLoaded = false;
  return ServerDataTable::Instance()->EnableAndroidAppQuitCrossPromotionPopup && crossPromotionLoaded;
}

void PopupAppQuit::OpenCrossPromotion() {
  PopupManager::Instance()->Open(PopupType::PopupAppQuitCrossPromotion, true);
}

void PopupAppQuit::OnEventOK() {
  // The base closes the view first: nothing of this popup is read after it.
  Popup::OnEventOK();
  if (CrossPromotionHandOver()) OpenCrossPromotion();
  else engine::Application::Quit();
}

void PopupAppQuit::OnEventAppQuitByBackButton() {
  Popup::OnEventClose();
  if (CrossPromotionHandOver()) OpenCrossPromotion();
  else engine::Application::Quit();
}

void PopupAppQuit::OnEventNegative() { Popup::OnEventNegative(); }

void PopupAppQuit::OnEventClose() { Popup::OnEventClose(); }
