#pragma once
// The steps every popup that sells for real money follows, told once: the
// funnel report when it shows, the buy press, the success (goods, purchase
// events, pay count, the double-coin offer), the failure and the close.
// A selling popup owns one, fills a BuyingPopupSale with its own values and
// calls the four steps; what it grants and how it finishes are its own
// callbacks.
//
// The popup may close while its purchase is pending: the steps then drop
// their actions from the purchase manager, and the payment, when it comes,
// is granted as an unasked delivery of its product.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/ItemEarnedBy.h"
#include "engine/DateTime.h"
#include "platform/Store.h"
#include "services/AppEventVocabulary.h"
#include "services/StoreProductType.h"

// One sale as a popup offers it.
struct BuyingPopupSale {
  PurchaseTypeOfPopup funnelKind = PurchaseTypeOfPopup::Regual_Coin_Store;
  StoreProductType product = StoreProductType::Coin1;
  // AppEventTempBox.coinProductType of the purchase events.
  CoinPurchasedProductType productKind = CoinPurchasedProductType::Regular_Coin_Pack;
  // The list position of the purchase events, and of the funnel events (a
  // popup whose rows send another number there sets it apart).
  int listIndexByPosition = 0;
  std::optional<int> funnelListIndex;
  // The item id of the first-time purchase event.
  int firstPurchaseIid = 0;
  // How the coin-earned event names the gain.
  ItemEarnedBy coinEarnedBy = ItemEarnedBy::Purchased_with_Real_Money;
  // A popup that names its own place in the coin-purchase event (unset: the common one).
  std::optional<CoinCategory> purchaseWhere;
  // Dollars, as analytics gets them; unset: the product's list price.
  std::optional<float> priceDollar;
  // The first purchase of the player switches on the one-time double-coin
  // shop; a purchase in the double-coin shop ends it.
  bool opensDoubleShop = true;
  bool closesDoubleShop = false;
  // Whether the popup keeps its funnel step (and reports the conversion).
  bool keepsFunnelStep = true;
  // Grants the goods; returns the coins gained (what the events count).
  std::function<int32_t()> grantGoods;
  // The popup's own finish after the events (close, a coin flight, ...).
  std::function<void()> finish;
  // The popup's own reaction to a failure other than a cancel, after the
  // veil went; unset: the purchase-failed popup opens.
  std::function<void(platform::StorePurchaseFailure)> failed;
};

class BuyingPopupSteps {
 public:
  BuyingPopupSteps() = default;
  BuyingPopupSteps(const BuyingPopupSteps&) = delete;
  BuyingPopupSteps& operator=(const BuyingPopupSteps&) = delete;
  // Drops the pending purchase's actions when they are this popup's, and
  // its loading veil.
  ~BuyingPopupSteps();

  PurchaseReachedStep purchaseReachedStep = PurchaseReachedStep::PopupOpened;
  // The store's record of the last success.
  std::optional<platform::StorePurchase> purchaseEvent;

  // Shown: step PopupOpened, the coin counter above the popups, the
  // popup-shown funnel event.
  void Shown(PurchaseTypeOfPopup funnelKind);
  // The price label of a product: the store's price text made pretty, or
  // `shown` (the view's own text) while the store lists no price.
  static std::string PriceText(StoreProductType product, const std::string& shown);
  // The buy button: the click sound (unless the popup plays none), the
  // button-clicked funnel event, then the purchase. True when the store took
  // it (the loading veil is up until the answer); false when it did not
  // (the veil is down, nothing else changed).
  bool PressBuy(BuyingPopupSale sale, bool playClickSound = true);
  // Closing without a purchase reports the step reached.
  void Closed();

  // Seconds since Shown, and since the last funnel step.
  int OpenSeconds() const;
  static int FunnelSeconds();

 private:
  void Succeeded(const BuyingPopupSale& sale, const platform::StorePurchase& purchase);
  void Failed(const BuyingPopupSale& sale, platform::StorePurchaseFailure reason);

  PurchaseTypeOfPopup funnelKind_ = PurchaseTypeOfPopup::Regual_Coin_Store;
  std::optional<BuyingPopupSale> lastSale_;
  engine::DateTime openedAt_;
  std::optional<int> serial_;
};
