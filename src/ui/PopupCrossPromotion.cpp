/*
 * Shows the banner and title held by CM_main and reports whether the player pressed OK or closed.
 * Start sets strTitle before the base Start, which is where the frame's label is filled. The OK
 * and close handlers share one flag, so a close that follows a press sends no report of its own.
 */
#include "ui/PopupCrossPromotion.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/OutsideText.h"
#include "engine/RectTransform.h"
#include "foundation/LocalizingStringManager.h"
#include "platform/SystemBrowser.h"
#include "services/AppEventManager.h"
#include "services/CM_main.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"

void PopupCrossPromotion::Start() {
  if (!CM_main::isCrossPromotionSuceess || CM_main::CM_LageBanner.empty()) {
    // The early return also skips the base Start, so no frame is made for a view about to go.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  if (ImageBanner != nullptr) ImageBanner->sprite = CM_main::CM_LageBanner;
  // The promoted title's name, as the list gave it.
  strTitle = CM_main::TargetProjectCode;
  // The cut works on the popup's own copy, so the name in CM_main stays whole.
  engine::CutText(strTitle, engine::kMaxViewTextBytes);
  PopupCombination::Start();
}

void PopupCrossPromotion::OnEventOK() {
  // Set before the base handler, so a close it may bring on already sees the press.
  downloadPressed_ = true;
  AppEventManager::Instance()->SendAppEventVantrelCrossPromotionConversionRate(false, kAccessedBy);
  // The address is read before the close lets the view go.
  const std::string store = CM_main::TargetAppUrl;
  PopupCombination::OnEventOK();
  platform::SystemBrowser::OpenURL(store);
}

void PopupCrossPromotion::OnEventClose() {
  if (!downloadPressed_)
    AppEventManager::Instance()->SendAppEventVantrelCrossPromotionConversionRate(true, kAccessedBy);
  PopupCombination::OnEventClose();
}

void PopupCrossPromotion::BuildView(engine::GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  auto* popup = root.AddComponent<PopupCrossPromotion>();
  popup->showCloseButton = true;
  engine::GameObject* banner = popupwidgets::Box("ImageBanner", &root, {0, 30}, {540, 360});
  popup->ImageBanner = banner->AddComponent<engine::Image>();
  popup->ImageBanner->raycastTarget = false;
  const engine::WeakRef<PopupCrossPromotion> self(popup);
  popupwidgets::PressButton("ButtonOK", &root, {0, -230}, {300, 110}, "green",
                            LocalizingStringManager::Instance()->GetLangValue("BUTTON_OK"), 44, [self] {
                              if (PopupCrossPromotion* live = self.Get()) live->OnEventOK();
                            });
}

void PopupAppQuitCrossPromotion::OnEventOK() {
  // The base handler finishes with the popup first; quitting comes last.
  PopupCombination::OnEventOK();
  engine::Application::Quit();
}
