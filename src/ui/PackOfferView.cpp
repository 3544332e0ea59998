/*
 * Supplies the shared parts of pack popups: static builders for the panel, the goods slots and the
 * buy button, and helpers for price, grant and closing. A popup builds its slots with Good, fills
 * them with Show, and can hand CloseIfCurrent to a purchase as its last step.
 */
#include "ui/PackOfferView.h"

#include <cstdio>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/BuyingPopupSteps.h"
#include "services/IAPManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace w = popupwidgets;

engine::Text* PackOfferView::Panel(engine::GameObject& root, engine::Vec2 size, const std::string& title,
                                   std::function<void()> onClose) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta(size);
  w::FillImage("Background", &root, "ui/panel");
  // Positions count from the panel's centre: a height of 800 puts the ribbon at y 350, which is 50
  // below the top edge.
  engine::Text* label = w::TitleRibbon(&root, {0, size.y / 2 - 50}, {460, 96}, "TextTitle", title, 40);
  w::PressButton("ButtonClose", &root, {size.x / 2 - 40, size.y / 2 - 40}, {84, 84}, "red", "X", 40,
                 std::move(onClose));
  return label;
}

PackOfferView::GoodSlot PackOfferView::Good(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                            float iconSize) {
  // The board leaves room under the icon for the count: an icon of 100 gives a board of 124 by 156
  // with the count centred at y -54.
  engine::GameObject* box = w::Box(name, parent, at, {iconSize + 24, iconSize + 56});
  box->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  GoodSlot slot;
  slot.icon = w::Icon("Icon", box, {0, 16}, {iconSize, iconSize}, "");
  slot.count = w::Label("TextCount", w::Box("Count", box, {0, -iconSize / 2 - 4}, {iconSize + 24, 40}), "", 30,
                        w::kWhite);
  return slot;
}

void PackOfferView::Show(const GoodSlot& slot, int itemIndex, int32_t count) {
  if (engine::Image* icon = slot.icon.Get()) {
    UIManager* ui = UIManager::Live();
    // With no live UI manager the name stays empty, and the icon is hidden just as for an item
    // without a picture.
    const std::string sprite = ui != nullptr ? ui->GetServerRewardItemTypeSprite(itemIndex) : "";
    icon->sprite = sprite;
    icon->gameObject()->SetActive(!sprite.empty());
  }
  if (engine::Text* label = slot.count.Get()) label->text = "x" + std::to_string(count);
}

engine::Text* PackOfferView::BuyButton(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                                       std::function<void()> onBuy) {
  engine::Button* buy = w::PressButton("ButtonBuy", parent, at, size, "green", "", 0, std::move(onBuy));
  return w::Label("TextRatedPrice", buy->gameObject(), "", 36, w::kWhite);
}

std::string PackOfferView::PriceText(StoreProductType product) {
  char dollars[32];
  std::snprintf(dollars, sizeof dollars, "USD %.2f", static_cast<double>(IAPManager::PriceDollarOf(product)));
  return BuyingPopupSteps::PriceText(product, dollars);
}

int32_t PackOfferView::Grant(const std::vector<RewardItemData>& goods) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // The gain is measured as the change of the balance, so the caller need not know which goods
  // were coins.
  const int32_t before = profile->Coin();
  for (const RewardItemData& good : goods)
    if (good.value > 0)
      profile->RewardServerItem(static_cast<ServerItemIndex>(good.item_index), good.value,
                                ItemEarnedBy::Package_Product, -1, false);
  return profile->Coin() - before;
}

std::function<void()> PackOfferView::CloseIfCurrent(Popup& popup) {
  const engine::WeakRef<Popup> self(&popup);
  return [self] {
    Popup* live = self.Get();
    // Popup's close asks the manager to close without naming a view, so a late finish could
    // otherwise close a different popup that has opened since.
    if (live != nullptr && PopupManager::Instance()->CurrentPopupObject() == live) live->OnEventClose();
  };
}
