/*
 * Shows the Halloween package, takes the purchase and plays the coin flight. BuildView lays out
 * both versions' goods rows and leaves the price, discount and coin labels empty; Start then picks
 * one version from the player's pay count and fills them. The buy button packs that version into a
 * BuyingPopupSale whose closures grant the goods and finish up, and hands it to the buying steps.
 * GrantGoods is shared with the grants registered at the store, so both routes give the same
 * goods. Callbacks that may outlive the popup reach it through a weak reference.
 */
#include "live/PopupSlotSale.h"

#include <utility>
#include <vector>

#include "data/ItemEarnedBy.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/Utils.h"
#include "live/HalloweenRecords.h"
#include "live/LiveWidgets.h"
#include "services/IAPManager.h"
#include "ui/PackOfferView.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

constexpr float kWidth = 600;
constexpr float kHeight = 820;
constexpr float kPanelY = -40;
constexpr engine::Color kGrey{0.62f, 0.6f, 0.7f, 1};

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// The version's goods other than its coins, in a row.
GameObject* GoodsRow(const std::string& name, GameObject* parent, const PopupSlotSale::Version& version) {
  GameObject* row = w::Box(name, parent, {0, 10}, {kWidth - 60, 150});
  int shown = 0;
  for (int i = 1; i < PopupSlotSale::kGoods; ++i) shown += version.counts[static_cast<size_t>(i)] > 0 ? 1 : 0;
  // Centres the row, with items 130 apart. Four kinds start at -65 * 3 = -195 and stand at -195,
  // -65, 65 and 195; three kinds start at -130.
  float x = -65.0f * static_cast<float>(shown - 1);
  for (int i = 1; i < PopupSlotSale::kGoods; ++i) {
    const int32_t count = version.counts[static_cast<size_t>(i)];
    // A kind the version lacks is passed over before x moves on, so it leaves no gap. This must
    // skip the same kinds as the count above, or the row sits off centre.
    if (count <= 0) continue;
    GameObject* item = w::Box("Item" + std::to_string(i), row, {x, 0}, {120, 140});
    item->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
    livewidgets::KindIcon("Icon", item, {0, 18}, 76, PopupSlotSale::rewardType[static_cast<size_t>(i)]);
    w::Label("TextCount", w::Box("Count", item, {0, -46}, {110, 40}), "x" + std::to_string(count), 30, w::kWhite);
    x += 130;
  }
  return row;
}

}  // namespace

const PopupSlotSale::Version& PopupSlotSale::PayVersion() {
  // The counts follow the order of rewardType: 250 coins, three of each of the next four boosters
  // and none of the last two. The static object lives until the program ends, which lets the
  // purchase closures and the store grants keep a reference or pointer to it.
  static const Version version{StoreProductType::Halloween_package_1, StoreProductType::CoinPackage_4, "67",
                               {250, 3, 3, 3, 3, 0, 0},                PurchaseTypeOfPopup::HalloweenOffer1,
                               CoinPurchasedProductType::HalloweenEventPack_1};
  return version;
}

const PopupSlotSale::Version& PopupSlotSale::NonPayVersion() {
  // The counts here are 25 coins, one hammer and one of each of the two pre-boosters, so GoodsRow
  // shows three items.
  static const Version version{StoreProductType::Halloween_package_2, StoreProductType::Coin1, "40",
                               {25, 1, 0, 0, 0, 1, 1},                 PurchaseTypeOfPopup::HalloweenOffer2,
                               CoinPurchasedProductType::HalloweenEventPack_2};
  return version;
}

void PopupSlotSale::Start() {
  UseClosingByBlocker = false;
  IsCloseEvent = true;
  // Fixed once per opening and set before Shown() is first called, because Shown() chooses by it.
  // A purchase that raises PayCount while the popup is open therefore does not switch the version
  // being sold.
  IsPayUser = PlayerDataManager::Instance()->PayCount != 0;
  if (objPay != nullptr) objPay->SetActive(IsPayUser);
  if (objNonPay != nullptr) objNonPay->SetActive(!IsPayUser);
  Popup::Start();
  const Version& version = Shown();
  CurrentStoreProductType = version.product;
  if (textPrice != nullptr) textPrice->text = PackOfferView::PriceText(version.product);
  if (textsaleOff != nullptr) textsaleOff->text = std::string(version.saleRate) + "% off";
  if (textOrigionPrice != nullptr) textOrigionPrice->text = PackOfferView::PriceText(version.referenceProduct);
  // Index 0 is the coin count, because rewardType starts with Coin. The finish step of the
  // purchase relies on the same position.
  if (textRewardCoin != nullptr) textRewardCoin->text = Utils::GetCurrencyNumberString(version.counts[0]);
  buying.Shown(version.funnelKind);
}

float PopupSlotSale::GetPriceDollar() const { return IAPManager::PriceDollarOf(CurrentStoreProductType); }

// Pairs each count with the kind at the same index and passes all seven on, zero counts included.
// It is static and uses no popup state, so it can run when no popup exists.
int32_t PopupSlotSale::GrantGoods(const Version& version) {
  std::vector<RewardItemData> goods;
  for (int i = 0; i < kGoods; ++i)
    goods.emplace_back(rewardType[static_cast<size_t>(i)], version.counts[static_cast<size_t>(i)]);
  return PackOfferView::Grant(goods);
}

void PopupSlotSale::OnPressButtonBuy() {
  const Version& version = Shown();
  BuyingPopupSale sale;
  sale.funnelKind = version.funnelKind;
  sale.product = CurrentStoreProductType;
  sale.productKind = version.productKind;
  sale.listIndexByPosition = 0;
  sale.priceDollar = GetPriceDollar();
  sale.coinEarnedBy = ItemEarnedBy::HalloweenEventPack;
  sale.purchaseWhere = CoinCategory::Halloween_Slot;
  // Capturing by reference is sound because Shown() returns one of the two static versions, not
  // something owned by the popup.
  sale.grantGoods = [&version] { return GrantGoods(version); };
  const engine::WeakRef<PopupSlotSale> self(this);
  // The coin count is copied into the closure, so this step needs the popup itself only for the
  // visible part.
  sale.finish = [self, coins = version.counts[0]] {
    // A payer's purchase ends the day's sale; the player's first purchase of all keeps it.
    UserLocalHalloweenTime* user = HalloweenUser();
    // Reads PayCount as it stands when this step runs: 1 means that the purchase just counted is
    // the player's first. With a count of 5 the sale flag is switched off and saved.
    if (PlayerDataManager::Instance()->PayCount != 1 && user != nullptr) {
      user->UpdateSpecialShop();
      user->Save();  // in the booking's write
    }
    // Looked up only after the sale flag is dealt with, so that a popup already gone loses the
    // coin flight but not the saved change.
    PopupSlotSale* live = self.Get();
    if (live == nullptr) return;
    UIManager* ui = UIManager::Live();
    // Without a live UI or a coin icon there is nowhere to start the flight, so the popup closes
    // at once. The hold on the coin display below is not set on this path.
    if (ui == nullptr || live->rectIconCoin == nullptr) {
      live->CloseAfterFlight();
      return;
    }
    UIManager::holdOnUpdateCoin = true;
    ui->ShowGetCoinEffect(live->rectIconCoin, {0, 0},
                          [self] {
                            if (PopupSlotSale* shown = self.Get()) shown->CloseAfterFlight();
                          },
                          coins);
  };
  buying.PressBuy(std::move(sale));
}

// The flight takes time, and the player may have closed this popup or another may have become
// current meanwhile. The check keeps a late callback from closing out of turn.
void PopupSlotSale::CloseAfterFlight() {
  if (PopupManager::Instance()->CurrentPopupObject() == this) OnEventClose();
}

void PopupSlotSale::OnEventClose() {
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(false);
  // Copied before the base class closes the popup and called last, so that whatever the action
  // opens, such as the coin shop, comes after this popup's own closing steps.
  const Action closed = actionCloseEvent_;
  Popup::OnEventClose();
  buying.Closed();
  if (closed) closed();
}

void PopupSlotSale::RegisterProductGrants() {
  for (const Version* version : {&PayVersion(), &NonPayVersion()})
    IAPManager::SetProductGrant(version->product, [version](const platform::StorePurchase&) {
      GrantGoods(*version);
      return true;
    });
}

void PopupSlotSale::BuildView(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({kWidth, kHeight});
  // Added before the buttons are built, because their press handlers capture a weak reference to
  // it.
  auto* popup = root.AddComponent<PopupSlotSale>();
  const engine::WeakRef<PopupSlotSale> self(popup);

  GameObject* panel = w::Box("MainView", &root, {0, kPanelY}, {kWidth, kHeight});
  w::FillImage("Background", panel, "ui/panel");
  w::TitleRibbon(panel, {0, kHeight / 2 - 20}, {440, 96}, "TextTitle", Text("POPUP_SPECIAL_OFFER_TITLE"), 44);
  w::PressButton("ButtonClose", panel, {kWidth / 2 - 40, kHeight / 2 - 40}, {84, 84}, "red", "X", 40, [self] {
    if (PopupSlotSale* live = self.Get()) live->OnEventClose();
  });

  // The discount on a round red badge in the corner.
  engine::Image* badge = w::Icon("SaleBadge", panel, {-kWidth / 2 + 100, kHeight / 2 - 140}, {150, 150}, "ui/circle");
  badge->SetColor({0.86f, 0.2f, 0.24f, 1});
  popup->textsaleOff = w::Label("TextSaleOff", badge->gameObject(), "", 32, w::kWhite);

  // The coins, large, where their flight starts.
  GameObject* coins = w::Box("Coins", panel, {60, 200}, {360, 120});
  popup->rectIconCoin = w::Icon("IconCoin", coins, {-110, 0}, {110, 110}, "icon/coin")->gameObject();
  popup->textRewardCoin =
      w::Label("TextRewardCoin", w::Box("Count", coins, {60, 0}, {200, 100}), "", 64, {1, 0.84f, 0.3f, 1});

  popup->objPay = GoodsRow("ObjPay", panel, PayVersion());
  // Both rows occupy the same place in the panel; Start leaves just one of them active.
  popup->objNonPay = GoodsRow("ObjNonPay", panel, NonPayVersion());

  // What the goods would cost apart, struck through.
  GameObject* reference = w::Box("OrigionPrice", panel, {0, -130}, {260, 50});
  popup->textOrigionPrice = w::Label("TextOrigionPrice", reference, "", 32, kGrey);
  // A thin bar of fixed width laid across the label, so it does not follow the length of the price
  // text.
  w::Icon("Strike", reference, {0, 0}, {200, 4}, "ui/white")->SetColor({0.86f, 0.2f, 0.24f, 1});

  // The button gets an empty caption because its text is the separate price label below, which
  // Start fills in.
  engine::Button* buy = w::PressButton("ButtonBuy", panel, {0, -250}, {340, 116}, "green", "", 0, [self] {
    if (PopupSlotSale* live = self.Get()) live->OnPressButtonBuy();
  });
  popup->textPrice = w::Label("TextPrice", buy->gameObject(), "", 40, w::kWhite);
}
