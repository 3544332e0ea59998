#pragma once
// The one place the game buys with real money: the table of the products
// it sells, the store's start, one purchase at a time for a buying popup,
// and the booking of every paid transaction.
//
// A delivered transaction is matched by its product id against the pending
// purchase and by its transaction id against the consumed ones the profile
// keeps, so one transaction grants once however often the store delivers
// it. A delivery nobody asked for (one left over from a kill, a second
// device) is granted by its product's grant (SetProductGrant), or left with
// the store for the next start when there is none yet.
//
// The goods the popup grants, the paid total, the pay count and the
// transaction's id reach the profile in one store write; only after that
// write is the transaction completed with the store. A kill before the
// write loses nothing (the store delivers it again), a kill after it grants
// nothing twice (the id is consumed).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"
#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "platform/Store.h"
#include "services/StoreProductType.h"

class IAPManager : public MonoSingleton<IAPManager>, private platform::StoreListener {
 public:
  using StoreProductType = ::StoreProductType;
  // The popup's success action: it grants the goods and counts the payment.
  using PurchaseSuccess = std::function<void(const platform::StorePurchase& purchase)>;
  using PurchaseFail = std::function<void(platform::StorePurchaseFailure reason)>;
  // Grants a product's goods outside its popup; false when it cannot yet
  // (the transaction then stays with the store).
  using ProductGrant = std::function<bool(const platform::StorePurchase& purchase)>;

  static constexpr int kProductCount = kStoreProductCount;
  // Store ids, by StoreProductType.
  static const std::array<std::string, kProductCount> productIds;
  // List prices in US cents as decimal texts ("599" is 5.99 dollars).
  static const std::array<std::string, kProductCount> priceDollar;
  // The profile key of the consumed transaction ids (a JSON list, newest last).
  static constexpr const char* KEY_CONSUMED_TRANSACTIONS = "IAPConsumedTransactions";
  // How many consumed ids the profile keeps.
  static constexpr size_t kKeptConsumedIds = 256;
  // The settings key of the store's signing key; empty switches the store off.
  static constexpr const char* kPublicKeySetting = "GooglePlayPublicKey";

  // Table index of the product being bought; -1 before any.
  int m_SelectedItemIndex = -1;
  PurchaseSuccess actionPurchaseSuccess;
  PurchaseFail actionPurchaseFail;
  bool Initializing = false;
  bool IsStoreInitialized = false;
  bool IsStoreInitFailed = false;

  // The list price in dollars; 0 for an index outside the table.
  static float PriceDollarOf(int storeIdIndex);
  static float PriceDollarOf(StoreProductType product) { return PriceDollarOf(static_cast<int>(product)); }
  // The table index of a store id.
  static std::optional<StoreProductType> ProductOfId(const std::string& productId);

  // Starts the store at creation.
  void Start() override;
  void OnDestroy() override;
  // Starts (or starts again) the store with the 25 products.
  void Initialize();

  // Starts buying. False, with nothing changed, before the store answered
  // its start, for an index outside the table, and while another purchase
  // is pending.
  bool BuyProduct(int storeIdIndex, PurchaseSuccess success, PurchaseFail fail);
  bool BuyProduct(StoreProductType product, PurchaseSuccess success, PurchaseFail fail) {
    return BuyProduct(static_cast<int>(product), std::move(success), std::move(fail));
  }
  bool BuyProduct(const std::string& productId, PurchaseSuccess success, PurchaseFail fail);
  // A purchase was started and the store has not answered it yet.
  bool IsPurchasePending() const { return pending_.has_value(); }
  // Counts the purchases started; tells one purchase from the next.
  int PurchaseSerial() const { return purchaseSerial_; }
  // The popup that started the pending purchase is gone: its outcome is no
  // longer told to it (a success is granted as an unasked delivery).
  void ForgetPurchaseActions(int serial);

  // The store's price text; "" before the start answered or when unlisted.
  std::string GetProductPrice(int storeIdIndex) const;
  bool AvailableToPurchaseProduct(int storeIdIndex) const;
  // "$5.99" -> "$ 5.99": a one-character sign directly followed by a digit
  // gets a blank after it; every other text stays as it is.
  static std::string GetPrettyLocalizedPriceString(const std::string& localizedPriceString);
  // Restoring is an Apple store's; nothing to do on this platform.
  void RestorePurchases() {}

  // The grant of a product for an unasked delivery; empty removes it.
  static void SetProductGrant(StoreProductType product, ProductGrant grant);

  // Consumed transaction ids as the profile holds them, oldest first.
  static std::vector<std::string> ConsumedTransactionIds();

  struct Hooks {
    // Filled by the attribution reporter: the purchase report of a booked transaction.
    std::function<void(const platform::StorePurchase& purchase, float priceDollar)> sendAttributionPurchase;

    std::vector<HookState> States() const { return {HOOK_STATE(sendAttributionPurchase)}; }
  };
  static Hooks hooks;

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"IAPManager", &ResetClassState};

 private:
  struct Pending {
    int index = -1;
    int serial = 0;
  };

  void OnInitialized() override;
  void OnInitializeFailed(platform::StoreInitFailure reason) override;
  platform::StoreProcessResult ProcessPurchase(const platform::StorePurchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, platform::StorePurchaseFailure reason) override;

  std::optional<Pending> pending_;
  int purchaseSerial_ = 0;
  bool configured_ = false;
  inline static std::array<ProductGrant, kProductCount> productGrants_;
  inline static bool toldStoreOff_ = false;  // the log says so once a run
};
