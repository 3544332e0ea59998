/*
 * Builds the booster pack popup, sells one pack through it and grants what was bought, with the
 * pack table as the common source of products and goods. BuildView fixes the pack kind and keeps
 * weak references to the labels; Start, which needs that kind, copies the pack's row into the
 * popup's fields and fills the labels. A press on the buy button hands those fields to the
 * purchase steps together with a grant callback. Purchases delivered with no popup waiting go
 * through handlers registered with IAPManager, which read the same rows.
 */
#include "ui/PopupBoosterPack.h"

#include <utility>

#include "data/PlayerDataManager.h"
#include "data/SeasonSpinEventData.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "ui/PackOfferView.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// The two packs of a season share one title, and the four booster packs fall through to the
// default.
const char* TitleKey(BoosterPackType pack) {
  switch (pack) {
    case BoosterPackType::ChristmasPack_1:
    case BoosterPackType::ChristmasPack_2: return "POPUP_CHRISTMAS_PACK_TITLE";
    case BoosterPackType::ValentinePack_1:
    case BoosterPackType::ValentinePack_2: return "POPUP_VALENTINE_PACK_TITLE";
    default: return "POPUP_BOOSTER_PACK_TITLE";
  }
}

}  // namespace

const std::vector<PopupBoosterPack::PackRow>& PopupBoosterPack::PackTable() {
  using P = BoosterPackType;
  using F = PurchaseTypeOfPopup;
  using K = CoinPurchasedProductType;
  using S = StoreProductType;
  using I = ServerItemIndex;
  // Values follow the field order of PackRow, ending with booster count and coin count. Seasonal
  // rows hold no booster, just coins. A Christmas row and its Valentine counterpart carry the same
  // store product, so a row can be looked up by pack but not by product alone.
  static const std::vector<PackRow> table{
      {P::CandyPack, PopupType::PopupBoosterPackCandyPack, F::BoosterPackBomb, K::BoosterPackBomb,
       S::BoosterPackBomb, I::BoosterCandyPack, 10, 100},
      {P::Hammer, PopupType::PopupBoosterPackHammer, F::BoosterPackHammer, K::BoosterPackHammer,
       S::BoosterPackHammer, I::BoosterHammer, 5, 30},
      {P::HBomb, PopupType::PopupBoosterPackHBomb, F::BoosterPackHBomb, K::BoosterPackHBomb, S::BoosterPackHBomb,
       I::BoosterHBomb, 6, 40},
      {P::VBomb, PopupType::PopupBoosterPackVBomb, F::BoosterPackVBomb, K::BoosterPackVBomb, S::BoosterPackVBomb,
       I::BoosterVBomb, 6, 40},
      {P::ChristmasPack_1, PopupType::PopupBoosterChristmasPack1, F::BoosterSeasonalEventPack1,
       K::BoosterSeasonalEventPack1, S::BoosterSeasonalEventPack1, I::None, 0, 400},
      {P::ChristmasPack_2, PopupType::PopupBoosterChristmasPack2, F::BoosterSeasonalEventPack2,
       K::BoosterSeasonalEventPack2, S::BoosterSeasonalEventPack2, I::None, 0, 650},
      {P::ValentinePack_1, PopupType::PopupBoosterValentinePack1, F::BoosterSeasonalEventPack1,
       K::BoosterSeasonalEventPack1, S::BoosterSeasonalEventPack1, I::None, 0, 400},
      {P::ValentinePack_2, PopupType::PopupBoosterValentinePack2, F::BoosterSeasonalEventPack2,
       K::BoosterSeasonalEventPack2, S::BoosterSeasonalEventPack2, I::None, 0, 650},
  };
  return table;
}

// The pointer leads into the static table, so it stays valid after the call and must not be freed.
const PopupBoosterPack::PackRow* PopupBoosterPack::RowOf(BoosterPackType pack) {
  for (const PackRow& row : PackTable())
    if (row.pack == pack) return &row;
  return nullptr;
}

bool PopupBoosterPack::IsBoosterPack(BoosterPackType pack) {
  return pack == BoosterPackType::CandyPack || pack == BoosterPackType::Hammer || pack == BoosterPackType::HBomb ||
         pack == BoosterPackType::VBomb;
}

// Both entries are passed for every pack: ChristmasPack_1 hands over {None, 0} and {Coin, 400},
// Hammer its 5 boosters and 30 coins.
int32_t PopupBoosterPack::GrantPack(const PackRow& row) {
  // The flag first: it goes to disk in the goods' write.
  PlayerDataManager::Instance()->SetBuyBoosterPack(row.pack);
  return PackOfferView::Grant({{row.rewardBoosterType, row.rewardBoosterCount}, {ServerItemIndex::Coin, row.rewardCoinCount}});
}

void PopupBoosterPack::Start() {
  // With no row for the pack, the fields keep the values they already had.
  if (const PackRow* row = RowOf(boosterPackType)) {
    purchasePopupType = row->purchasePopupType;
    coinPurchaseProductType = row->coinPurchaseProductType;
    storeProductType = row->storeProductType;
    rewardBoosterType = row->rewardBoosterType;
    rewardBoosterCount = row->rewardBoosterCount;
    rewardCoinCount = row->rewardCoinCount;
  }
  // Read after the row is copied, because the price belongs to the product just set.
  priceDollar = IAPManager::PriceDollarOf(storeProductType);
  AppEventManager::m_TempBox.coinCategory = CoinCategory::Null;
  if (!DontDestroy) StartPopupTween();
  if (engine::Text* price = textRatedPrice.Get()) price->text = PackOfferView::PriceText(storeProductType);
  PackOfferView::Show({ImageRewardBoosterType, TextRewardBoosterCount}, static_cast<int>(rewardBoosterType),
                      rewardBoosterCount);
  if (engine::Text* coins = TextRewardCoinCount.Get()) coins->text = "x" + std::to_string(rewardCoinCount);
  // Needs the purchasePopupType taken from the row above, or the showing would be counted under
  // the field's default kind.
  buying.Shown(purchasePopupType);
}

void PopupBoosterPack::OnPressButtonBuy() {
  const PackRow* row = RowOf(boosterPackType);
  if (row == nullptr) return;
  BuyingPopupSale sale;
  sale.funnelKind = purchasePopupType;
  sale.product = storeProductType;
  sale.productKind = coinPurchaseProductType;
  sale.priceDollar = priceDollar;
  // The grant callback holds its own copy of the row and touches no popup member, so granting does
  // not depend on the popup still being there.
  const PackRow goods = *row;
  sale.grantGoods = [goods] { return GrantPack(goods); };
  sale.finish = PackOfferView::CloseIfCurrent(*this);
  buying.PressBuy(std::move(sale));
}

void PopupBoosterPack::OnEventClose() {
  buying.Closed();
  Popup::OnEventClose();
  // Seasonal packs end here; what follows their close is the callback given in OpenFirstUnbought.
  if (!IsBoosterPack(boosterPackType)) return;
  // The booster's pack leads on to its item store.
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(false);
  // The cast yields null both when nothing was opened and when the popup is of another kind, and
  // the store is then left unset.
  if (auto* store = dynamic_cast<PopupInGameItemStore*>(PopupManager::Instance()->Open(PopupType::PopupInGameItemStore)))
    store->SetPopup(ServerDataTable::GetBoosterTypeFromServerItemIndex(static_cast<int>(rewardBoosterType)), false);
}

// With pack 1 bought and pack 2 not, the loop skips the first and opens the second. It returns at
// the first unbought pack even if Open gives nullptr, so false can also mean that the popup did
// not open. RowOf is used unchecked, so both arguments need a row in the table.
bool PopupBoosterPack::OpenFirstUnbought(BoosterPackType first, BoosterPackType second) {
  for (BoosterPackType pack : {first, second}) {
    if (IsBoosterPackBought(pack)) continue;
    const PackRow* row = RowOf(pack);
    PopupManager* popups = PopupManager::Instance();
    return popups->Open(row->popupType, true,
                        [] { PopupManager::Instance()->StarterPackCloseEventAfterShopCoinButtonPress(); }) != nullptr;
  }
  return false;
}

bool PopupBoosterPack::CheckOpenChristmasPackage() {
  return OpenFirstUnbought(BoosterPackType::ChristmasPack_1, BoosterPackType::ChristmasPack_2);
}

bool PopupBoosterPack::CheckOpenValentinePackage() {
  return OpenFirstUnbought(BoosterPackType::ValentinePack_1, BoosterPackType::ValentinePack_2);
}

void PopupBoosterPack::RegisterProductGrants() {
  for (const PackRow& row : PackTable()) {
    // Seasonal rows share products in pairs, so one handler per row would register the same
    // product twice; they are handled below.
    if (!IsBoosterPack(row.pack)) continue;
    IAPManager::SetProductGrant(row.storeProductType, [row](const platform::StorePurchase&) {
      GrantPack(row);
      return true;
    });
  }
  // Both seasons sell the same two products: the flag is the current season's.
  const std::pair<StoreProductType, std::pair<BoosterPackType, BoosterPackType>> seasonal[] = {
      {StoreProductType::BoosterSeasonalEventPack1, {BoosterPackType::ChristmasPack_1, BoosterPackType::ValentinePack_1}},
      {StoreProductType::BoosterSeasonalEventPack2, {BoosterPackType::ChristmasPack_2, BoosterPackType::ValentinePack_2}},
  };
  for (const auto& [product, packs] : seasonal) {
    // The handler runs after this function has returned and the seasonal array is gone, so it
    // captures plain copies of the two pack kinds.
    const BoosterPackType christmas = packs.first;
    const BoosterPackType valentine = packs.second;
    IAPManager::SetProductGrant(product, [christmas, valentine](const platform::StorePurchase&) {
      // The season is read when the purchase is delivered, not when the handler is registered.
      const SeasonSpinEvent season = SeasonSpinEventData::GetCurrentEvent();
      // Outside both seasons the Christmas row serves just for its coin count, which equals the
      // Valentine one: 400 for pack 1, 650 for pack 2.
      const PackRow* row = RowOf(season == SeasonSpinEvent::Valentine ? valentine : christmas);
      if (season == SeasonSpinEvent::Christmas || season == SeasonSpinEvent::Valentine) {
        GrantPack(*row);
      } else {
        // With no season running there is no pack to mark, so the coins are granted and no bought
        // flag is set.
        PackOfferView::Grant({{ServerItemIndex::Coin, row->rewardCoinCount}});
      }
      return true;
    });
  }
}

void PopupBoosterPack::BuildView(GameObject& root, BoosterPackType pack) {
  constexpr engine::Vec2 kSize{600, 760};
  auto* popup = root.AddComponent<PopupBoosterPack>();
  popup->boosterPackType = pack;
  // The button callbacks hold a weak reference, so a press after the popup is gone does nothing.
  const engine::WeakRef<PopupBoosterPack> self(popup);
  PackOfferView::Panel(root, kSize, Text(TitleKey(pack)), [self] {
    if (PopupBoosterPack* live = self.Get()) live->OnEventClose();
  });
  const PackRow* row = RowOf(pack);
  const bool booster = IsBoosterPack(pack);
  if (booster && row != nullptr) {
    // The booster's name and what it does, as its item store tells them.
    const char* key = PopupInGameItemStore::StoreTextKey(
        ServerDataTable::GetBoosterTypeFromServerItemIndex(static_cast<int>(row->rewardBoosterType)));
    w::Label("TextName", w::Box("Name", &root, {0, 230}, {520, 60}),
             "<b>" + Text(std::string("POPUP_BOOSTER_STORE_") + key + "_TITLE") + "</b>", 40, w::kInk);
    w::Label("TextDesc", w::Box("Desc", &root, {0, 160}, {520, 80}),
             Text(std::string("POPUP_BOOSTER_STORE_") + key + "_DESC"), 26, w::kInk);
    const PackOfferView::GoodSlot slot = PackOfferView::Good("RewardBooster", &root, {-130, -20}, 150);
    // Kept for Start, which fills in the booster's icon and count.
    popup->ImageRewardBoosterType = slot.icon;
    popup->TextRewardBoosterCount = slot.count;
  }
  // Beside a booster the coins mirror its slot at x 130, size 150; alone they sit centred and
  // larger, at 190.
  const PackOfferView::GoodSlot coins =
      PackOfferView::Good("RewardCoin", &root, booster ? engine::Vec2{130, -20} : engine::Vec2{0, 40}, booster ? 150 : 190);
  if (engine::Image* icon = coins.icon.Get()) icon->sprite = "icon/coin";
  popup->TextRewardCoinCount = coins.count;
  popup->textRatedPrice = PackOfferView::BuyButton(&root, {0, -270}, {300, 110}, [self] {
    if (PopupBoosterPack* live = self.Get()) live->OnPressButtonBuy();
  });
}
