/*
 * Runs the coin shop in its regular and double-coin forms, the bundle rows, the bundle offer of
 * the continue popup and the coins given for adverts. BuildView makes empty rows and Start fills
 * them, coin rows from the server table and bundle rows from a fixed table. A tap on a price packs
 * a BuyingPopupSale with one callback that gives the goods and one that plays the effect and
 * updates the view. Products go by position: the k-th shown row is product Coin1 + k, so filling,
 * buying and RegisterProductGrants must count rows alike.
 */
#include "ui/PopupShopCoin.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/Utils.h"
#include "net/CurrentLevelCache.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupWidgets.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

// Positions in the panel count from its middle, so its edges lie at 340 to each side and 550 up
// and down.
constexpr float kWidth = 680;
constexpr float kHeight = 1100;
constexpr float kPanelY = -70;  // under the coin counter, which stays above the shop
constexpr float kRowWidth = 620;
// Rows 76 high at steps of 82 leave 6 between them. The free-coin row takes the step after the
// last coin row, so all of these together must end above the first bundle row, whose upper edge is
// at -60 + 48 = -12.
constexpr float kCoinRowHeight = 76;
constexpr float kCoinRowTop = 445;  // in the panel, from its middle
constexpr float kCoinRowGap = 82;
// Bundle rows also leave 6 between them. The fifth one stands at -60 - 4 * 102 = -468 and ends at
// -516, still inside the panel's lower edge at -550.
constexpr float kBundleRowHeight = 96;
constexpr float kBundleRowTop = -60;
constexpr float kBundleRowGap = 102;
constexpr engine::Color kGold{1, 0.84f, 0.3f, 1};
constexpr engine::Color kGrey{0.75f, 0.75f, 0.8f, 1};

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// Keeps two decimals, so 5 becomes "5.00". A text too long for the buffer is cut, not written past
// its end.
std::string Dollars(float price) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
  return text;
}

// Row positions are added to these two values, so the products of each group must stay consecutive
// in the enum and in the order of the rows.
constexpr int kFirstCoinProduct = static_cast<int>(StoreProductType::Coin1);
constexpr int kFirstBundleProduct = static_cast<int>(StoreProductType::CoinPackage_1);

// The table's price goes along as text, such as "USD 9.99", together with the product.
std::string PriceText(int product, float dollars) {
  return BuyingPopupSteps::PriceText(static_cast<StoreProductType>(product), "USD " + Dollars(dollars));
}

// The k-th coin row the shop shows, or nullptr.
const PacketDataSpecCoin* ShownCoinRow(size_t k) {
  // Rows with view 0 take no number: of rows A, B (hidden) and C, k = 1 gives C. FillCoinRows
  // skips the same way, and the two must agree or a product would give another row's coins.
  size_t shown = 0;
  for (const PacketDataSpecCoin* row : ServerDataTable::Instance()->CoinRowsInOrder()) {
    if (row->view == 0) continue;
    if (shown++ == k) return row;
  }
  return nullptr;
}

// Returns the amount it gave, so a sale's grantGoods can pass it straight on.
int32_t GiveCoins(int32_t coins) {
  PlayerDataManager::Instance()->IncreaseCoin(coins);
  return coins;
}

// The coins bought fly in; the counter waits for them.
void FlyCoins(UIManager& ui, GameObject* from, Vec2 offset, UIManager::Action landed, int32_t coins) {
  // The hold is set before the effect starts. OnEventClose drops it as well, so closing the shop
  // during the flight does not leave the counter held.
  UIManager::holdOnUpdateCoin = true;
  ui.ShowGetCoinEffect(from, offset, std::move(landed), coins);
}

// Two coins for a finished advert, shown in the reward popup over the shop.
void GiveFreeCoins(ItemEarnedBy earnedBy) {
  // The coins are given before the popup opens, so they do not depend on it. If Open returns null
  // or another kind of popup, the cast gives null and only the display is left out.
  PlayerDataManager::Instance()->RewardServerItem(ServerItemIndex::Coin, PopupShopCoin::kFreeCoins, earnedBy, -1,
                                                  true);
  Popup* opened = PopupManager::Instance()->Open(PopupType::PopupRewardItems, true, {}, {}, {}, false, false, false,
                                                 true);
  if (auto* reward = dynamic_cast<PopupRewardItems*>(opened))
    reward->SetData(ServerItemIndex::Coin, PopupShopCoin::kFreeCoins, false);
}

}  // namespace

// --- the bundle table

std::array<ShopCoinPackageData, PopupShopCoin::kBundleRows>& PopupShopCoin::shopCoinPackageData() {
  // Items, in this order: candy pack, vertical and horizontal bomb, hammer,
  // then the three pre-level boosters.
  auto items = [](int32_t boosters, int32_t preBoosters) {
    // For example, items(2, 3) gives two of each of the four boosters and three of each of the
    // three pre-level ones.
    return std::vector<RewardItemData>{
        {ServerItemIndex::BoosterCandyPack, boosters},     {ServerItemIndex::BoosterVBomb, boosters},
        {ServerItemIndex::BoosterHBomb, boosters},         {ServerItemIndex::BoosterHammer, boosters},
        {ServerItemIndex::PreBoosterPlusMove, preBoosters}, {ServerItemIndex::PreBoosterHBomb, preBoosters},
        {ServerItemIndex::PreBoosterSimpleBomb, preBoosters}};
  };
  // One table, made on the first call and shared by reference. Entry i belongs to product
  // CoinPackage_1 + i, both in the shop and in the registered grants, so the order must not
  // change. The names here are placeholders that FillBundleRows overwrites with translated ones.
  static std::array<ShopCoinPackageData, kBundleRows> table{
      ShopCoinPackageData{"Sale Bundle", 20, 9.99f, items(1, 1)},
      ShopCoinPackageData{"Special Bundle", 100, 19.99f, items(1, 1)},
      ShopCoinPackageData{"Booster Bundle", 300, 49.99f, items(2, 3)},
      ShopCoinPackageData{"VIP Bundle", 500, 69.99f, items(2, 3)},
      ShopCoinPackageData{"VVIP Bundle", 1000, 99.99f, items(3, 5)},
  };
  return table;
}

// --- bundle row

void ItemsShopCoinPackage::SetData(const ShopCoinPackageData& data, int storeProductType, CoinShopType shopType,
                                   PurchaseTypeOfPopup funnelKind) {
  // The row keeps its own copy, since the caller's data may be a local, as in BuildGameOverOffer.
  // The purchase later takes price and goods from this copy.
  coinPackageData = data;
  productType = storeProductType;
  coinShopType = shopType;
  purchaseTypeOfPopup = funnelKind;
  if (engine::Text* name = TextName.Get()) name->text = data.name;
  if (engine::Text* price = TextPrice.Get()) {
    IAPManager* store = IAPManager::Instance();
    price->text = PriceText(storeProductType, data.priceDollar);
    // Only a store that is ready can rule a product out; until then the button stays usable. The
    // button is found as the parent of the price label, which is how BuildView nests them.
    if (store->IsStoreInitialized && !store->AvailableToPurchaseProduct(storeProductType))
      if (auto* button = price->gameObject()->Parent()->GetComponent<engine::Button>()) button->SetInteractable(false);
  }
  if (engine::Text* coins = TextRewardCoin.Get()) coins->text = Utils::GetCurrencyNumberString(data.coinValue);
  UIManager* ui = UIManager::Live();
  // Items fill the slots by position. Items beyond the last slot are not drawn, though the sale
  // still gives them.
  for (size_t i = 0; i < data.listRewardItemDatas.size(); ++i) {
    const RewardItemData& item = data.listRewardItemDatas[i];
    if (i < ImageRewardItems.size()) {
      if (engine::Image* icon = ImageRewardItems[i].Get()) {
        // An item without a picture shows no icon, not a blank square.
        const std::string sprite = ui != nullptr ? ui->GetServerRewardItemTypeSprite(item.item_index) : "";
        icon->sprite = sprite;
        icon->gameObject()->SetActive(!sprite.empty());
      }
    }
    if (i < TextRewardValue.size())
      if (engine::Text* count = TextRewardValue[i].Get()) count->text = "x" + std::to_string(item.value);
  }
}

// Makes the row with empty texts and returns its component; SetData has to follow before it can be
// shown or sold.
ItemsShopCoinPackage* ItemsShopCoinPackage::BuildView(GameObject* parent, Vec2 at, bool card) {
  // A row: name and coins at the left, the items in a line, the price at the
  // right. A card (beside the continue popup on a wide screen): the same,
  // stacked, with the items in two lines.
  GameObject* root = w::Box("ItemsShopCoinPackage", parent, at, card ? Vec2{290, 300} : Vec2{kRowWidth, kBundleRowHeight});
  root->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  auto* row = root->AddComponent<ItemsShopCoinPackage>();
  const engine::WeakRef<ItemsShopCoinPackage> self(row);
  engine::Text* name = w::Label("TextName", w::Box("Name", root, card ? Vec2{0, 124} : Vec2{-150, 30},
                                                   card ? Vec2{270, 32} : Vec2{300, 32}),
                                "", 22, kGold);
  if (!card) name->alignment = engine::TextAnchor::MiddleLeft;
  row->TextName = name;
  w::Icon("IconCoin", root, card ? Vec2{-50, 84} : Vec2{-282, -12}, {44, 44}, "icon/coin");
  row->TextRewardCoin =
      w::Label("TextRewardCoin", w::Box("Coins", root, card ? Vec2{24, 84} : Vec2{-205, -12}, {122, 44}), "", 28,
               w::kWhite);
  for (int i = 0; i < kItemSlots; ++i) {
    const float n = static_cast<float>(i);
    // In a row the icons run from -124 in steps of 42, so slot 6 is at 128. In a card slots 0 to 3
    // stand at -96, -32, 32 and 96, and slots 4 to 6 on the second line at -64, 0 and 64.
    const Vec2 icon = !card  ? Vec2{-124.0f + 42.0f * n, -2}
                      : i < 4 ? Vec2{-96.0f + 64.0f * n, 36}
                              : Vec2{-64.0f + 64.0f * (n - 4), -34};
    row->ImageRewardItems.emplace_back(w::Icon("ImageRewardItem" + std::to_string(i), root, icon, {38, 38}, ""));
    row->TextRewardValue.emplace_back(w::Label(
        "TextRewardValue", w::Box("Value" + std::to_string(i), root, {icon.x, icon.y - 32}, {52, 26}), "", 18, w::kWhite));
  }
  engine::Button* buy = w::PressButton("ButtonPurchase", root, card ? Vec2{0, -112} : Vec2{228, 0},
                                       card ? Vec2{200, 64} : Vec2{156, 72}, "green", "", 0, [self] {
    if (ItemsShopCoinPackage* live = self.Get()) live->OnPressPurchaseButton();
  });
  row->ButtonPurchase = buy;
  // Must be a direct child of the button, because SetData reaches the button through this label's
  // parent.
  row->TextPrice = w::Label("TextPrice", buy->gameObject(), "", 26, w::kWhite);
  return row;
}

// Builds the single bundle offer of the continue popup and fills it at once, as no shop Start does
// it here.
void ItemsShopCoinPackage::BuildGameOverOffer(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  // Under the continue popup's raised panel, or beside it on a wide screen.
  const bool wide = engine::Screen::LayoutWidth() > engine::Screen::LayoutHeight();
  // The size also sets the title's place further down, so the strip can change without moving the
  // title by hand.
  const Vec2 size = wide ? Vec2{320, 380} : Vec2{kRowWidth + 30, 210};
  engine::RectTransform::Of(&root)->SetSizeDelta(size);
  GameObject* strip = w::Box("Bundle", &root, wide ? Vec2{470, 0} : Vec2{0, -245}, size);
  strip->AddComponent<engine::Image>("ui/panel");
  ItemsShopCoinPackage* row = BuildView(strip, wide ? Vec2{0, -22} : Vec2{0, -28}, wide);
  ShopCoinPackageData offer = PopupShopCoin::GetShopCoinPackageDataGameResult();
  // The offer is a local copy, so this name does not reach the shop's own table.
  offer.name = Text("SHOP_BUNDLE_NAME_1");
  // It is sold as the first bundle product, whose registered grant gives entry 0 of the table. The
  // GameOver type keeps the sale from either opening or closing the double-coin shop.
  row->SetData(offer, kFirstBundleProduct, CoinShopType::GameOver, PurchaseTypeOfPopup::Regual_Coin_Store);
  // The name stands over the row, as the offer's title.
  if (engine::Text* name = row->TextName.Get()) {
    GameObject* label = name->gameObject()->Parent();
    // The label changes parent before it is placed, because its position counts from the parent.
    // That puts it at 380 / 2 - 34 = 156 on a wide screen and at 210 / 2 - 34 = 71 otherwise.
    label->SetParent(strip, false);
    engine::RectTransform* rect = engine::RectTransform::Of(label);
    rect->SetAnchoredPosition({0, size.y / 2 - 34});
    rect->SetSizeDelta({size.x - 40, 44});
    name->fontSize = 32;
    name->alignment = engine::TextAnchor::MiddleCenter;
    name->SetColor(w::kInk);
  }
}

// Gives everything in the bundle and returns the coins gained: coinValue plus the value of items
// that are coins themselves. The Sale Bundle has only boosters beside its 20 coins, so it returns
// 20. It needs no row, which lets the registered grants call it without a shop.
int32_t ItemsShopCoinPackage::GrantBundle(const ShopCoinPackageData& data) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  int32_t gained = GiveCoins(data.coinValue);
  for (const RewardItemData& item : data.listRewardItemDatas) {
    const auto index = static_cast<ServerItemIndex>(item.item_index);
    profile->RewardServerItem(index, item.value, ItemEarnedBy::Purchased_with_Coins, -1, false);
    if (index == ServerItemIndex::Coin) gained += item.value;
  }
  return gained;
}

// Packs this row's bundle into a sale and hands it to buying_.
void ItemsShopCoinPackage::OnPressPurchaseButton() {
  // A product outside the bundle range sells nothing. The cast to a product kind below relies on
  // this range.
  if (productType < kFirstBundleProduct || productType >= kFirstBundleProduct + PopupShopCoin::kBundleRows) return;
  BuyingPopupSale sale;
  sale.funnelKind = purchaseTypeOfPopup;
  sale.product = static_cast<StoreProductType>(productType);
  // Candy_Bundle to VVIP_Bundle, by the bundle's product.
  sale.productKind = static_cast<CoinPurchasedProductType>(productType + 11);
  // Coin rows report positions from 1 up, so 0 cannot be taken for one of them.
  sale.listIndexByPosition = 0;
  sale.priceDollar = coinPackageData.priceDollar;
  // The continue popup's bundle does not count as the first purchase of the double-coin offer.
  sale.opensDoubleShop = coinShopType == CoinShopType::Regular;
  sale.closesDoubleShop = coinShopType == CoinShopType::DoubleCoin;
  sale.keepsFunnelStep = false;
  const engine::WeakRef<ItemsShopCoinPackage> self(this);
  // The callbacks carry their own copy of the bundle, so giving the goods does not need the row to
  // be alive.
  const ShopCoinPackageData goods = coinPackageData;
  sale.grantGoods = [goods] { return GrantBundle(goods); };
  // Handles what follows a sale on screen and moves the package step on. If the row has gone, all
  // of this is skipped, while the goods come from grantGoods and do not depend on it.
  sale.finish = [self, goods] {
    ItemsShopCoinPackage* live = self.Get();
    if (live == nullptr) return;
    UIManager* ui = UIManager::Live();
    engine::Text* from = live->TextRewardCoin.Get();
    // Only coinValue flies in; the other items have no effect here.
    if (ui != nullptr && from != nullptr) FlyCoins(*ui, from->gameObject(), live->CoinEffectOffset, nullptr, goods.coinValue);
    PlayerDataManager::Instance()->IncStepPackageIndex();
    if (engine::Button* button = live->ButtonPurchase.Get()) button->SetInteractable(false);
  };
  buying_.PressBuy(std::move(sale));
}

// --- free-coin row

void CoinShopAdCoinItem::Start() { gameObject()->SetActive(PlayerDataManager::Instance()->IsHighLevelNonPayingUser()); }

// The advert ends some time after the tap, so the callback holds a weak reference and looks the
// row up again.
void CoinShopAdCoinItem::OnRewardADButtonEvent() {
  const engine::WeakRef<CoinShopAdCoinItem> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool rewarded) {
    CoinShopAdCoinItem* live = self.Get();
    // A reward that comes after the shop has gone gives nothing.
    if (!rewarded || live == nullptr || !live->gameObject()->ActiveInHierarchy()) return;
    AppEventManager::Instance()->SendAppEventAdCompleteSimple(AdAccessedBy::Coin_Store_Popup);
    GiveFreeCoins(ItemEarnedBy::AD_Watching_Reward);
    // With the row hidden, a second advert cannot be started from it.
    live->gameObject()->SetActive(false);
  });
}

// --- the shop

bool PopupShopCoin::IsDailyFreeCoinDue(const engine::DateTime& now) {
  // A missing or unreadable time is replaced by the same time yesterday, so a first visit is
  // judged as if the coin had last been taken one day ago.
  const std::string stored = engine::Prefs::GetString(kKeyLastDailyFreeCoin);
  const std::optional<engine::DateTime> last =
      stored.empty() ? std::nullopt : DateTimeText::Parse(stored, engine::DateTimeKind::Local);
  return SceneLobby::IsDifferentDay(last.value_or(now.AddDays(-1)), now);
}

// Fills the view that BuildView left empty. The rows come before the daily coin, and the shop type
// must already be set, since the prices, amounts and funnel kind follow from it.
void PopupShopCoin::Start() {
  IsCloseEvent = true;
  CurrentLevelCache::HadShopOpened = true;
  if (!DontDestroy) StartPopupTween();
  // Has to come before FillBundleRows, which passes the funnel kind on to the bundle rows.
  if (coinShopType == CoinShopType::DoubleCoin) purchaseTypeOfPopup = PurchaseTypeOfPopup::Double_Coin_Store;
  FillCoinRows();
  FillBundleRows();
  buying.Shown(purchaseTypeOfPopup);
  if (coinShopType == CoinShopType::Regular) adCompletedStepReached = AdCompletedStepReached::Popup_Opened;
  ShowDailyFreeCoin();
}

// Pairs the shown server rows with the built ones. The same k picks the view, the entry in
// listCoinItemIndex and the store product, and OnPressPurchaseButton goes back from k to the
// server row through that list.
void PopupShopCoin::FillCoinRows() {
  // Cleared first, or a second filling would append after old entries and positions would no
  // longer match.
  listCoinItemIndex.clear();
  IAPManager* store = IAPManager::Instance();
  const bool doubled = coinShopType == CoinShopType::DoubleCoin;
  size_t k = 0;
  for (const PacketDataSpecCoin* row : ServerDataTable::Instance()->CoinRowsInOrder()) {
    // A hidden row does not advance k, so the next shown row takes its place and its product.
    if (row->view == 0) continue;
    // Server rows beyond the built ones are dropped. This also keeps listCoinItemIndex no longer
    // than listItem.
    if (k >= listItem.size() || k >= static_cast<size_t>(kCoinRows)) break;
    const CoinRow& view = listItem[k];
    listCoinItemIndex.push_back(row->lid);
    const int product = kFirstCoinProduct + static_cast<int>(k);
    if (GameObject* root = view.root.Get()) root->SetActive(true);
    if (engine::Text* coins = view.price2.Get()) coins->text = Utils::GetCurrencyNumberString(row->coin);
    if (engine::Text* label = view.buyLabel.Get()) label->text = PriceText(product, row->price);
    // As with bundles, a store that is not ready yet leaves the button usable.
    if (engine::Button* buy = view.buy.Get())
      buy->SetInteractable(!store->IsStoreInitialized || store->AvailableToPurchaseProduct(product));
    // In the double-coin shop a row of 100 shows 100 in the plain label and 200 here, the amount
    // the purchase gives.
    if (engine::Text* twice = view.x2.Get()) {
      twice->gameObject()->SetActive(doubled);
      if (doubled) twice->text = Utils::GetCurrencyNumberString(row->coin * 2);
    }
    // The rate badge is for the regular shop and for rows with a rate; 30 reads "30%", and a
    // fraction would be cut off.
    const bool rate = !doubled && row->rate != 0;
    if (GameObject* group = view.rateGroup.Get()) group->SetActive(rate);
    if (engine::Text* percent = view.ratePercent.Get(); percent != nullptr && rate)
      percent->text = std::to_string(static_cast<int>(row->rate)) + "%";
    ++k;
  }
  // Built rows left without a server row are hidden. They have no entry in listCoinItemIndex
  // either, so a tap on them would find nothing to sell.
  for (; k < listItem.size(); ++k)
    if (GameObject* root = listItem[k].root.Get()) root->SetActive(false);
}

void PopupShopCoin::FillBundleRows() {
  auto& bundles = shopCoinPackageData();
  const int first = kFirstBundleProduct;
  for (size_t i = 0; i < shopCoinPackageBehavior.size() && i < bundles.size(); ++i) {
    // Written into the shared table at each filling, so the names follow the language in use.
    // Entry 0 reads key SHOP_BUNDLE_NAME_1.
    bundles[i].name = Text("SHOP_BUNDLE_NAME_" + std::to_string(i + 1));
    if (ItemsShopCoinPackage* row = shopCoinPackageBehavior[i].Get())
      row->SetData(bundles[i], first + static_cast<int>(i), coinShopType, purchaseTypeOfPopup);
  }
}

// Shows the button only on a day when the coin is due. In that case the visit is noted and the tag
// that points to the shop is taken down.
void PopupShopCoin::ShowDailyFreeCoin() {
  GameObject* button = ObjDailyFreeCoin.Get();
  if (button == nullptr) return;
  const bool due = IsDailyFreeCoinDue(engine::Clock::Now());
  button->SetActive(due);
  if (!due) return;
  UIManager::HasEnteredFreeCoinShop = true;
  if (UIManager* ui = UIManager::Live()) ui->HideDailyFreeCoinTag();
}

// The day is not stored here but in OnDailyFreeCoinReward, so an advert broken off without a
// reward does not use up the day's coin.
void PopupShopCoin::OnPressDailyFreeCoin() {
  const engine::WeakRef<PopupShopCoin> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool rewarded) {
    PopupShopCoin* live = self.Get();
    if (!rewarded || live == nullptr || !live->gameObject()->ActiveInHierarchy()) return;
    live->OnDailyFreeCoinReward();
  });
}

void PopupShopCoin::OnDailyFreeCoinReward() {
  if (UIManager* ui = UIManager::Live()) ui->HideDailyFreeCoinTag();
  AppEventManager::Instance()->SendAppEventAdCompleteSimple(AdAccessedBy::DailyFreeCoin);
  // The day goes into the store before the coins, so the coins' write carries
  // it: a kill can never leave the coins without the day, nor the other way.
  engine::Prefs::SetString(kKeyLastDailyFreeCoin, DateTimeText::Format(engine::Clock::Now()));
  if (GameObject* button = ObjDailyFreeCoin.Get()) button->SetActive(false);
  GiveFreeCoins(ItemEarnedBy::FaceBookPage);
}

// Looks up the row last accepted by PressBuy; an index that is not in the table gives 0.
float PopupShopCoin::GetPriceDollar() const {
  const auto& table = ServerDataTable::Instance()->m_dicTableCoin;
  const auto found = table.find(buyingItemIndex);
  return found != table.end() ? found->second.price : 0.0f;
}

// Sells the row at a position, counted from 0 among the shown rows. A position out of range or an
// entry no longer in the table ends the tap without a sale.
void PopupShopCoin::OnPressPurchaseButton(int orderIndex) {
  if (orderIndex < 0 || orderIndex >= kCoinRows || orderIndex >= static_cast<int>(listCoinItemIndex.size())) return;
  const auto& table = ServerDataTable::Instance()->m_dicTableCoin;
  const int32_t lid = listCoinItemIndex[static_cast<size_t>(orderIndex)];
  const auto found = table.find(lid);
  if (found == table.end()) return;
  const PacketDataSpecCoin row = found->second;
  const bool doubled = coinShopType == CoinShopType::DoubleCoin;
  BuyingPopupSale sale;
  sale.funnelKind = purchaseTypeOfPopup;
  sale.product = static_cast<StoreProductType>(kFirstCoinProduct + orderIndex);
  sale.productKind = doubled ? CoinPurchasedProductType::Double_Coin_Pack : CoinPurchasedProductType::Regular_Coin_Pack;
  // Counts from 1: the third row, orderIndex 2, is reported as 3.
  sale.listIndexByPosition = orderIndex + 1;
  sale.funnelListIndex = lid;
  sale.firstPurchaseIid = lid;
  sale.priceDollar = row.price;
  sale.opensDoubleShop = coinShopType == CoinShopType::Regular;
  sale.closesDoubleShop = doubled;
  // The amount is settled at the tap, doubled in the double-coin shop, so 100 becomes 200. Both
  // callbacks use this one number, so what flies in equals what is given.
  const int32_t coins = doubled ? row.coin * 2 : row.coin;
  sale.grantGoods = [coins] { return GiveCoins(coins); };
  const engine::WeakRef<PopupShopCoin> self(this);
  // Needs a live shop and a live UIManager for the effect. Indexing listItem is in range because
  // FillCoinRows adds an entry to listCoinItemIndex only for a row that was built.
  sale.finish = [self, orderIndex, coins] {
    PopupShopCoin* live = self.Get();
    UIManager* ui = UIManager::Live();
    if (live == nullptr || ui == nullptr) return;
    GameObject* from = live->listItem[static_cast<size_t>(orderIndex)].root.Get();
    // The first purchase: once the coins are in, the double-coin shop takes this one's place.
    UIManager::Action landed;
    // An empty action means nothing follows the effect. The type test keeps the double-coin shop
    // from opening itself again.
    if (PlayerDataManager::Instance()->EnabledDoubleShopCoin && live->coinShopType == CoinShopType::Regular)
      landed = [self] {
        if (PopupShopCoin* shop = self.Get()) shop->OpenDoubleShopCoinAfterPurchased();
      };
    FlyCoins(*ui, from, {-165, 0}, std::move(landed), coins);
  };
  // The bought row is remembered only when PressBuy takes the sale, so a refused tap leaves the
  // previous values in place.
  if (!buying.PressBuy(std::move(sale), false)) return;
  buyingItemIndex = lid;
  buyingItemListIndex = orderIndex;
}

// Ends the buying steps and the counter's hold, then lowers the coin counter, closes, and sets the
// counter up again for whatever is left on screen.
void PopupShopCoin::OnEventClose() {
  buying.Closed();
  UIManager::holdOnUpdateCoin = false;
  UIManager* ui = UIManager::Live();
  if (ui != nullptr) ui->SetCoinCurrencyMenuLayer(false);
  Popup::OnEventClose();
  if (ui == nullptr) return;
  // Read after the base close, so it names the popup that remains and not this shop.
  const PopupType now = PopupManager::Instance()->CurrentPopupType;
  const bool inGame = SceneControlManager::CurrentSceneType == SceneType::Game;
  // Back in the item store, the slot game or, in a level, one of the two game-over popups, the
  // counter is raised again. Elsewhere in a level it is hidden, and in other scenes it stays
  // lowered.
  if (now == PopupType::PopupInGameItemStore ||
      (inGame && (now == PopupType::PopupGameOver || now == PopupType::PopupGameOverCollectInfo)) ||
      now == PopupType::PopupSlotGame)
    ui->SetCoinCurrencyMenuLayer(true);
  else if (inGame)
    ui->HideCoinCurrentMenuLayer();
}

void PopupShopCoin::OpenDoubleShopCoinAfterPurchased() {
  PopupManager* popups = PopupManager::Instance();
  // The shop closes itself only while it is the current popup, as it may have been closed or
  // covered before the coins landed. Nothing after the close uses a member of this object.
  if (popups->CurrentPopupObject() == this) OnEventClose();
  // Set before the popup opens, so that it is in place when the double-coin shop starts.
  AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
  popups->Open(PopupType::PopupCoinDoubleShop, true);
}

// Ties each coin and bundle product to a grant that works from the product alone, with no shop
// open. The handlers return true once the goods are given and capture their index by value, since
// they outlive the loop.
void PopupShopCoin::RegisterProductGrants() {
  for (int k = 0; k < kCoinRows; ++k)
    IAPManager::SetProductGrant(static_cast<StoreProductType>(kFirstCoinProduct + k),
                                [k](const platform::StorePurchase&) {
                                  // Without the coin table there is nothing to go by yet.
                                  const PacketDataSpecCoin* row = ShownCoinRow(static_cast<size_t>(k));
                                  // Also the result when the table shows fewer rows than there are
                                  // coin products; false tells the caller that nothing was given.
                                  if (row == nullptr) return false;
                                  GiveCoins(row->coin);
                                  return true;
                                });
  for (int i = 0; i < kBundleRows; ++i)
    IAPManager::SetProductGrant(static_cast<StoreProductType>(kFirstBundleProduct + i),
                                [i](const platform::StorePurchase&) {
                                  // The table is read when the purchase comes in, not when the
                                  // handler is registered.
                                  ItemsShopCoinPackage::GrantBundle(shopCoinPackageData()[static_cast<size_t>(i)]);
                                  return true;
                                });
}

// --- the view

void PopupShopCoin::BuildRegular(GameObject& root) { BuildView(root, CoinShopType::Regular); }
void PopupShopCoin::BuildDouble(GameObject& root) { BuildView(root, CoinShopType::DoubleCoin); }

// Makes either shop from the same layout and records its type for Start. Rows are built in
// position order, because listItem and shopCoinPackageBehavior are later read by index.
void PopupShopCoin::BuildView(GameObject& root, CoinShopType shopType) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rootRect = engine::RectTransform::Of(&root);
  // Anchors at opposite corners with no extra size stretch the root over its whole parent, so the
  // panel is placed from the parent's middle.
  rootRect->SetAnchors({0, 0}, {1, 1});
  rootRect->SetSizeDelta({0, 0});
  auto* popup = root.AddComponent<PopupShopCoin>();
  popup->coinShopType = shopType;
  popup->purchaseTypeOfPopup =
      shopType == CoinShopType::DoubleCoin ? PurchaseTypeOfPopup::Double_Coin_Store : PurchaseTypeOfPopup::Regual_Coin_Store;
  const engine::WeakRef<PopupShopCoin> self(popup);
  const bool doubled = shopType == CoinShopType::DoubleCoin;

  GameObject* panel = w::Box("MainView", &root, {0, kPanelY}, {kWidth, kHeight});
  w::FillImage("Background", panel, "ui/panel");
  w::TitleRibbon(panel, {0, kHeight / 2 - 10}, {420, 90}, "TextTitle",
                 Text(doubled ? "POPUP_COIN_DOUBLE_SHOP_TITLE" : "POPUP_COIN_SHOP_TITLE"), 40);
  w::PressButton("ButtonClose", panel, {kWidth / 2 - 30, kHeight / 2 - 10}, {84, 84}, "red", "X", 40, [self] {
    if (PopupShopCoin* live = self.Get()) live->OnEventClose();
  });

  // The daily free coin, in the ribbon's other corner.
  engine::Button* daily = w::PressButton("ButtonDailyFreeCoin", panel, {-kWidth / 2 + 40, kHeight / 2 - 10}, {96, 96},
                                         "blue", "", 0, [self] {
    if (PopupShopCoin* live = self.Get()) live->OnPressDailyFreeCoin();
  });
  w::Icon("IconCoin", daily->gameObject(), {0, 12}, {52, 52}, "icon/coin");
  w::Label("TextFree", w::Box("Free", daily->gameObject(), {0, -28}, {96, 32}), "<b>" + Text("COIN_TAG_FREE") + "</b>",
           20, w::kWhite);
  // ShowDailyFreeCoin switches this button on or off when the shop starts.
  popup->ObjDailyFreeCoin = daily->gameObject();

  for (int k = 0; k < kCoinRows; ++k) {
    const float y = kCoinRowTop - kCoinRowGap * static_cast<float>(k);
    GameObject* row = w::Box("ItemCoin" + std::to_string(k + 1), panel, {0, y}, {kRowWidth, kCoinRowHeight});
    row->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
    CoinRow view;
    view.root = row;
    w::Icon("IconCoin", row, {-270, 0}, {56, 56}, "icon/coin");
    // In the double-coin shop the plain amount is smaller and grey, so the doubled one beside it
    // stands out.
    engine::Text* coins = w::Label("Text_Price2", w::Box("Text_Price2", row, {-170, 0}, {130, 56}), "", doubled ? 28 : 38,
                                   doubled ? kGrey : w::kWhite);
    view.price2 = coins;
    engine::Text* twice = w::Label("Text_X2", w::Box("Text_X2", row, {-50, 0}, {130, 56}), "", 40, kGold);
    view.x2 = twice;
    GameObject* tween = w::Box("Tween", row, {50, 0}, {100, 56});
    GameObject* group = w::Box("GroupRateMore", tween, {0, 0}, {100, 56});
    group->AddComponent<engine::Image>("ui/button/red")->raycastTarget = false;
    view.ratePercent = w::Label("Text_RatePercent", group, "", 24, w::kWhite);
    view.rateGroup = group;
    const int order = k;
    // The button carries its position and not a server row, since the rows are known only once
    // FillCoinRows has run.
    engine::Button* buy = w::PressButton("Button_Buy", row, {210, 0}, {180, 64}, "green", "", 0, [self, order] {
      if (PopupShopCoin* live = self.Get()) live->OnPressPurchaseButton(order);
    });
    view.buy = buy;
    view.buyLabel = w::Label("Label", buy->gameObject(), "", 28, w::kWhite);
    popup->listItem.push_back(view);
  }

  // The free-coin row, below the coin rows.
  {
    // One step below the last coin row: with n coin rows it stands at 445 - 82 * n.
    const float y = kCoinRowTop - kCoinRowGap * kCoinRows;
    GameObject* row = w::Box("CoinShopAdCoinItem", panel, {0, y}, {kRowWidth, kCoinRowHeight});
    row->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
    auto* item = row->AddComponent<CoinShopAdCoinItem>();
    // This button belongs to the row's own component, so it watches that and not the popup.
    const engine::WeakRef<CoinShopAdCoinItem> free(item);
    w::Icon("IconCoin", row, {-270, 0}, {56, 56}, "icon/coin");
    w::Label("TextCount", w::Box("Count", row, {-170, 0}, {130, 56}),
             "<b>x " + std::to_string(kFreeCoins) + "</b>", 38, w::kWhite);
    item->ButtonAD = w::PressButton("ButtonAD", row, {210, 0}, {180, 64}, "blue", Text("BUTTON_AD_VIEW"), 26, [free] {
      if (CoinShopAdCoinItem* live = free.Get()) live->OnRewardADButtonEvent();
    });
  }

  for (int i = 0; i < kBundleRows; ++i) {
    const float y = kBundleRowTop - kBundleRowGap * static_cast<float>(i);
    // Added in table order, so index i here matches entry i of shopCoinPackageData and product
    // CoinPackage_1 + i.
    popup->shopCoinPackageBehavior.emplace_back(ItemsShopCoinPackage::BuildView(panel, {0, y}));
  }
}
