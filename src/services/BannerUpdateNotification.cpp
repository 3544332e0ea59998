/*
 * Builds the strip announcing an update and opens the store page when its button is pressed.
 * BuildView is the template function: it makes the object tree by hand and fills in the references
 * the Banner base uses to slide the view and inset the background. Pressing the button does not
 * close the banner; the base's routine runs on.
 */
#include "services/BannerUpdateNotification.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "platform/SystemBrowser.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace w = popupwidgets;

namespace {

// Twice Banner's offset of 55: the view's centre sits 55 above the top edge when hidden and 55
// below it when shown, so the strip is just out of sight or just fully in it.
constexpr float kHeight = 110;

}  // namespace

void BannerUpdateNotification::CloseBanner() { Banner::CloseBanner(); }

void BannerUpdateNotification::PressGoToMarketButton() { platform::SystemBrowser::OpenURL(UIManager::StoreURL()); }

void BannerUpdateNotification::BuildView(engine::GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  // Hung from the top edge, and as much wider than the canvas as the
  // landscape insets take off, so the inset background spans the canvas.
  engine::RectTransform* rect = engine::RectTransform::Of(&root);
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({2 * Banner::kLandscapeInset, kHeight});
  auto* banner = root.AddComponent<BannerUpdateNotification>();
  // The button's callback holds this weak reference, so a press after the banner has gone does
  // nothing.
  const engine::WeakRef<BannerUpdateNotification> self(banner);

  engine::GameObject* view = w::Box("MainView", &root, {0, 0}, {0, kHeight});
  engine::RectTransform::Of(view)->SetAnchors({0, 0.5f}, {1, 0.5f});
  banner->ObjectMainView = view;

  engine::GameObject* bg = w::Box("Background", view, {0, 0}, {0, 0});
  engine::RectTransform* bgRect = engine::RectTransform::Of(bg);
  bgRect->SetAnchors({0, 0}, {1, 1});
  bgRect->SetSizeDelta({0, 0});
  // Without this the background would catch taps meant for the game below.
  bg->AddComponent<engine::Image>("ui/panel")->raycastTarget = false;
  banner->BGRectTransform = bgRect;

  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  engine::GameObject* message = w::Box("Message", view, {-125, 0}, {420, kHeight - 16});
  w::Label("TextMessage", message, texts->GetLangValue("BANNER_UPDATE_DESC"), 28, w::kInk);
  w::PressButton("ButtonGoToMarket", view, {215, 0}, {230, 76}, "green", texts->GetLangValue("BANNER_UPDATE_BUTTON"),
                 26, [self] {
                   if (BannerUpdateNotification* live = self.Get()) live->PressGoToMarketButton();
                 });
}
