/*
 * Lays out, fills and sells the seasonal pack, with the pack table as the one source for both what
 * is shown and what is granted. BuildView makes the labels empty and sets periodEventType; Start
 * then looks up that period's row and writes the figures, the price and the countdown, which
 * Update keeps going. A press on the buy button hands the purchase steps a sale carrying its own
 * copy of the row. A delivery from the store can also come through the registered product grant,
 * and both ways end in GrantPack.
 */
#include "ui/PopupPeriodEventPack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/Utils.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "ui/PackOfferView.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

}  // namespace

// The table is built once, on the first call, and lives until the program ends, so the row
// pointers RowOf gives out stay valid.
const std::vector<PopupPeriodEventPack::PackRow>& PopupPeriodEventPack::PackTable() {
  using I = ServerItemIndex;
  static const std::vector<PackRow> table{
      {PeriodEvent::Christmas, PopupType::PopupPeriodEventChristmasPack, 70,
       {{I::BoosterHammer, 3}, {I::BoosterCandyPack, 3}, {I::BoosterHBomb, 3}, {I::BoosterVBomb, 3}}, 300},
      {PeriodEvent::Valentine, PopupType::PopupPeriodEventValentinePack, 60,
       {{I::BoosterHammer, 2}, {I::BoosterCandyPack, 2}, {I::BoosterHBomb, 2}, {I::BoosterVBomb, 2}}, 250},
  };
  return table;
}

// Gives nullptr for a period without a row, so callers check it before they use the goods.
const PopupPeriodEventPack::PackRow* PopupPeriodEventPack::RowOf(PeriodEvent period) {
  for (const PackRow& row : PackTable())
    if (row.period == period) return &row;
  return nullptr;
}

int32_t PopupPeriodEventPack::GrantPack(const PackRow& row) {
  // The flag goes to disk in the goods' write.
  PeriodEventData::SetBuyPeriodEventPack(row.period);
  // Works on a copy because the table's row is shared and const. For Valentine the list becomes
  // four boosters of 2 each, then 250 coins.
  std::vector<RewardItemData> goods = row.goods;
  goods.emplace_back(ServerItemIndex::Coin, row.rewardCoinCount);
  return PackOfferView::Grant(goods);
}

// Needs periodEventType set beforehand. Without a row the figures keep the values they had, and
// the labels are written from those.
void PopupPeriodEventPack::Start() {
  if (const PackRow* row = RowOf(periodEventType)) {
    discountRate = row->discountRate;
    rewardCoinCount = row->rewardCoinCount;
    rewardBoosterType.clear();
    rewardBoosterCount.clear();
    for (const RewardItemData& good : row->goods) {
      rewardBoosterType.push_back(static_cast<ServerItemIndex>(good.item_index));
      rewardBoosterCount.push_back(good.value);
    }
  }
  priceDollarForLog = IAPManager::PriceDollarOf(storeProductType);
  AppEventManager::m_TempBox.coinCategory = CoinCategory::Null;
  Popup::Start();
  if (engine::Text* old = TextOldPrice.Get()) old->gameObject()->SetActive(false);
  if (engine::Text* price = TextRatedPrice.Get()) price->text = PackOfferView::PriceText(storeProductType);
  // The slots were added by BuildView in the order of the row's goods, so index i means the same
  // booster in all four lists. The size checks keep a view with fewer slots from being read past
  // its end.
  for (size_t i = 0; i < rewardBoosterType.size(); ++i) {
    PackOfferView::GoodSlot slot;
    if (i < ImageRewardBoosterType.size()) slot.icon = ImageRewardBoosterType[i];
    if (i < TextRewardBoosterCount.size()) slot.count = TextRewardBoosterCount[i];
    PackOfferView::Show(slot, static_cast<int>(rewardBoosterType[i]), rewardBoosterCount[i]);
  }
  if (engine::Text* coins = TextRewardCoinCount.Get()) coins->text = "x" + std::to_string(rewardCoinCount);
  if (engine::Text* rate = TextDiscountRate.Get()) rate->text = std::to_string(discountRate) + "% off";
  buying.Shown(purchasePopupType);
  // The end must be known before the first countdown text is worked out from it.
  endDateTime = PeriodEventData::GetPeriodEndDateTime(periodEventType);
  ShowRemainTime();
}

void PopupPeriodEventPack::Update() { ShowRemainTime(); }

void PopupPeriodEventPack::ShowRemainTime() {
  engine::Text* label = TextRemainTime.Get();
  if (label == nullptr) return;
  const double left = endDateTime.SecondsSince(engine::Clock::Now());
  // Part seconds are dropped and a period already over stays at zero: 90.7 seconds left gives 90,
  // and -3.2 gives 0. As shownSeconds_ starts at -1, the first call with a label always writes its
  // text.
  const int seconds = static_cast<int>(std::max(0.0, std::floor(left)));
  // The text is written only when the second it shows changes.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  label->text = Utils::GetTimeFormat(seconds);
}

void PopupPeriodEventPack::OnPressButtonBuy() {
  const PackRow* row = RowOf(periodEventType);
  if (row == nullptr) return;
  BuyingPopupSale sale;
  sale.funnelKind = purchasePopupType;
  sale.product = storeProductType;
  sale.productKind = coinPurchaseProductType;
  sale.priceDollar = priceDollarForLog;
  sale.opensDoubleShop = false;
  // The grant captures the row by value and not this view, so it can run after the popup is gone
  // and still gives the goods offered at the press.
  const PackRow goods = *row;
  sale.grantGoods = [goods] { return GrantPack(goods); };
  sale.finish = PackOfferView::CloseIfCurrent(*this);
  buying.PressBuy(std::move(sale));
}

void PopupPeriodEventPack::OnEventClose() {
  buying.Closed();
  Popup::OnEventClose();
  PeriodEventData::OnEventClosePeriodEventPopup();
}

// The lambda reads the period when the purchase is delivered, not when it is registered. It
// answers true only after GrantPack has run.
void PopupPeriodEventPack::RegisterProductGrant() {
  IAPManager::SetProductGrant(StoreProductType::PeriodEventSeasonalEventPack, [](const platform::StorePurchase&) {
    const PackRow* row = RowOf(PeriodEventData::GetCurrentPeriodEvent());
    if (row == nullptr) return false;
    GrantPack(*row);
    return true;
  });
}

void PopupPeriodEventPack::BuildView(GameObject& root, PeriodEvent period) {
  constexpr engine::Vec2 kSize{620, 820};
  auto* popup = root.AddComponent<PopupPeriodEventPack>();
  popup->periodEventType = period;
  // The close and buy callbacks hold this weak handle, so a press that comes after the view is
  // gone does nothing.
  const engine::WeakRef<PopupPeriodEventPack> self(popup);
  // Each period but Valentine gets the Christmas title, so a new period in the table needs its own
  // case here too.
  PackOfferView::Panel(root, kSize,
                       Text(period == PeriodEvent::Valentine ? "POPUP_VALENTINE_PACK_TITLE" : "POPUP_CHRISTMAS_PACK_TITLE"),
                       [self] {
                         if (PopupPeriodEventPack* live = self.Get()) live->OnEventClose();
                       });
  // The countdown under the title.
  GameObject* remain = w::Box("RemainTime", &root, {0, 250}, {500, 56});
  remain->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  w::Label("TextRemainTitle", w::Box("Title", remain, {-125, 0}, {230, 56}), Text("CONTINUOUS_CLEAR_EVENT_REMAIN_TIME"),
           26, w::kWhite);
  popup->TextRemainTime = w::Label("TextRemainTime", w::Box("Time", remain, {115, 0}, {250, 56}), "", 28, w::kWhite);
  // The coins, the discount badge beside them, the boosters in a line below.
  const PackOfferView::GoodSlot coins = PackOfferView::Good("RewardCoin", &root, {-60, 110}, 130);
  if (engine::Image* icon = coins.icon.Get()) icon->sprite = "icon/coin";
  popup->TextRewardCoinCount = coins.count;
  GameObject* badge = w::Box("Discount", &root, {150, 120}, {150, 90});
  badge->AddComponent<engine::Image>("ui/button/red")->raycastTarget = false;
  popup->TextDiscountRate = w::Label("TextDiscountRate", badge, "", 30, w::kWhite);
  const PackRow* row = RowOf(period);
  const size_t goods = row != nullptr ? row->goods.size() : 0;
  for (size_t i = 0; i < goods; ++i) {
    // Centres the line of boosters on x = 0 at 140 apart: four goods stand at -210, -70, 70 and
    // 210.
    const float x = (static_cast<float>(i) - static_cast<float>(goods - 1) / 2) * 140;
    const PackOfferView::GoodSlot slot = PackOfferView::Good("RewardBooster" + std::to_string(i), &root, {x, -90}, 96);
    popup->ImageRewardBoosterType.push_back(slot.icon);
    popup->TextRewardBoosterCount.push_back(slot.count);
  }
  popup->TextOldPrice = w::Label("TextOldPrice", w::Box("OldPrice", &root, {0, -200}, {260, 44}), "", 28, w::kInk);
  // BuyButton returns the label that Start fills with the store's price.
  popup->TextRatedPrice = PackOfferView::BuyButton(&root, {0, -300}, {300, 110}, [self] {
    if (PopupPeriodEventPack* live = self.Get()) live->OnPressButtonBuy();
  });
}
