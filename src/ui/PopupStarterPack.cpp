/*
 * Builds the starter pack's view, sells the pack and hands out its goods. BuildView makes the
 * labels and wires the buttons; Start later fills in the prices and counts and tells the buying
 * steps that the popup is shown. A press on buy hands those steps a complete sale, with the
 * callbacks for granting and finishing, and closing tells them the popup is gone.
 * RegisterProductGrant works without a popup, so it takes the goods from the constant table.
 */
#include "ui/PopupStarterPack.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "ui/PackOfferView.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

// Reads the class constants, as a delivery without a popup has no instance whose rewardType and
// rewardCount could be read.
std::vector<RewardItemData> TableGoods() {
  std::vector<RewardItemData> goods;
  for (int k = 0; k < PopupStarterPack::kGoods; ++k)
    goods.emplace_back(PopupStarterPack::kRewardType[static_cast<size_t>(k)],
                       PopupStarterPack::kRewardCount[static_cast<size_t>(k)]);
  return goods;
}

}  // namespace

float PopupStarterPack::GetPriceDollar() { return IAPManager::PriceDollarOf(StoreProductType::StarterPack); }

std::vector<RewardItemData> PopupStarterPack::Goods() const {
  std::vector<RewardItemData> goods;
  for (size_t k = 0; k < rewardType.size(); ++k) goods.emplace_back(rewardType[k], rewardCount[k]);
  return goods;
}

void PopupStarterPack::Start() {
  AppEventManager::m_TempBox.coinCategory = CoinCategory::Null;
  Popup::Start();
  // The reference price is that of the product Coin1, not a former price of this pack.
  if (engine::Text* old = textOldPrice.Get()) old->text = PackOfferView::PriceText(StoreProductType::Coin1);
  if (engine::Text* price = textRatedPrice.Get()) price->text = PackOfferView::PriceText(StoreProductType::StarterPack);
  // Stops at the shorter list, so a view with three labels shows the first three counts while the
  // sale still grants all five goods.
  for (size_t k = 0; k < textRewardCount.size() && k < rewardCount.size(); ++k)
    if (engine::Text* label = textRewardCount[k].Get()) label->text = "x" + std::to_string(rewardCount[k]);
  buying.Shown(PurchaseTypeOfPopup::Starter_Pack_Popup);
}

void PopupStarterPack::OnPressButtonBuy() {
  BuyingPopupSale sale;
  sale.funnelKind = PurchaseTypeOfPopup::Starter_Pack_Popup;
  sale.product = StoreProductType::StarterPack;
  sale.productKind = CoinPurchasedProductType::Starter_Pack_1;
  sale.priceDollar = GetPriceDollar();
  // Every good the pack lists, not only those its view has a label for.
  const std::vector<RewardItemData> goods = Goods();
  // The lambda owns a copy of the goods, so granting does not read them from the popup.
  sale.grantGoods = [goods] { return PackOfferView::Grant(goods); };
  sale.finish = PackOfferView::CloseIfCurrent(*this);
  buying.PressBuy(std::move(sale));
}

void PopupStarterPack::OnEventClose() {
  buying.Closed();
  // Taken out before the base close, so a second close finds no callback and the local copy can
  // still run if closing destroys the popup.
  const std::function<void()> after = std::exchange(ActionCloseEvent, nullptr);
  Popup::OnEventClose();
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(false);
  if (after) after();
}

void PopupStarterPack::RegisterProductGrant() {
  IAPManager::SetProductGrant(StoreProductType::StarterPack, [](const platform::StorePurchase&) {
    PackOfferView::Grant(TableGoods());
    return true;
  });
}

void PopupStarterPack::BuildView(GameObject& root) {
  constexpr engine::Vec2 kSize{620, 800};
  auto* popup = root.AddComponent<PopupStarterPack>();
  const engine::WeakRef<PopupStarterPack> self(popup);
  PackOfferView::Panel(root, kSize, LocalizingStringManager::Instance()->GetLangValue("POPUP_STARTER_PACK_TITLE"),
                       [self] {
                         if (PopupStarterPack* live = self.Get()) live->OnEventClose();
                       });
  // The coins large on top, the four boosters in a line under them.
  for (int k = 0; k < kGoods; ++k) {
    const bool coins = k == 0;
    // The boosters stand 140 apart around the centre: k = 1 to 4 gives x = -210, -70, 70 and 210.
    const engine::Vec2 at = coins ? engine::Vec2{0, 170} : engine::Vec2{-210.0f + 140.0f * static_cast<float>(k - 1), -40};
    const PackOfferView::GoodSlot slot = PackOfferView::Good("Reward" + std::to_string(k), &root, at, coins ? 150 : 96);
    PackOfferView::Show(slot, static_cast<int>(kRewardType[static_cast<size_t>(k)]), kRewardCount[static_cast<size_t>(k)]);
    // Pushed in goods order, since Start pairs label k with rewardCount[k].
    popup->textRewardCount.push_back(slot.count);
  }
  // The reference price, struck through.
  GameObject* old = w::Box("OldPrice", &root, {0, -170}, {260, 50});
  popup->textOldPrice = w::Label("TextOldPrice", old, "", 32, {0.55f, 0.45f, 0.4f, 1});
  w::Icon("Strike", old, {0, 0}, {200, 5}, "ui/white")->SetColor({0.85f, 0.15f, 0.1f, 1});
  popup->textRatedPrice = PackOfferView::BuyButton(&root, {0, -290}, {300, 110}, [self] {
    if (PopupStarterPack* live = self.Get()) live->OnPressButtonBuy();
  });
}
