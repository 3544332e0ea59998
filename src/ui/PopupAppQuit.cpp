/*
 * Closes the quit question through the base class, then either opens the cross-promotion popup or
 * quits the app.
 */
#include "ui/PopupAppQuit.h"

#include "data/ServerDataTable.h"
#include "engine/Application.h"
#include "services/CM_main.h"
#include "ui/PopupManager.h"

void PopupAppQuit::Start() { Popup::Start(); }

// All three conditions must hold; if one fails, the callers quit directly.
bool PopupAppQuit::CrossPromotionHandOver() {
  return ServerDataTable::Instance()->EnableAndroidAppQuitCrossPromotionPopup && CM_main::isCrossPromotionSuceess &&
         !CM_main::CM_LageBanner.empty();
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
  // The back button quits as OK does, but through the close answer, so eventClose runs instead of
  // eventOK.
  Popup::OnEventClose();
  if (CrossPromotionHandOver()) OpenCrossPromotion();
  else engine::Application::Quit();
}

void PopupAppQuit::OnEventNegative() { Popup::OnEventNegative(); }

void PopupAppQuit::OnEventClose() { Popup::OnEventClose(); }
