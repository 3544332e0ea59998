#pragma once
// The platform store that real-money purchases go through. The game asks it
// to start, to list its products and to buy one; the store answers through
// a listener, always on the main thread and never from inside the call that
// asked (a later frame at the soonest). A paid transaction stays with the
// store until the game completes it, so a transaction the game could not
// book yet (a kill, a failed write) is delivered again at the next start.
//
// No store SDK is linked on this machine: Current() is the local stand-in
// (platform/StoreLocal.h), which a player answers on a confirm sheet and a
// test scripts per call.
#include <string>
#include <vector>

namespace platform {

// One product as the store lists it.
struct StoreProduct {
  std::string id;
  std::string localizedPriceString;  // as the store shows it, e.g. "$5.99"
  std::string title;
  std::string isoCurrencyCode;
  bool availableToPurchase = false;
};

// One paid transaction. The receipt proves the payment: it is never logged,
// shown or stored by the game.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
  std::string receipt;
};

enum class StoreInitFailure : int { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class StorePurchaseFailure : int {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

// What the game did with a delivered transaction: Complete lets the store
// forget it; Pending keeps it with the store, to be completed later
// (Store::ConfirmPendingPurchase) or delivered again at the next start.
enum class StoreProcessResult : int { Complete = 0, Pending = 1 };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  // Once per delivered transaction: asked for or not, and again for one not
  // completed before.
  virtual StoreProcessResult ProcessPurchase(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, StorePurchaseFailure reason) = 0;
};

struct StoreConfig {
  struct Product {
    std::string id;
    // The list price in US cents as a decimal text. A real store takes its
    // prices from its own listing; the local one lists this one.
    std::string priceCents;
  };
  std::string publicKey;  // the store's signing key; a setting of the build
  std::vector<Product> consumables;
};

class Store {
 public:
  virtual ~Store() = default;
  // Starts (or starts again) with these products; the listener answers.
  virtual void Initialize(const StoreConfig& config, StoreListener* listener) = 0;
  // The product as listed; nullptr before the start answered or when the store does not list it.
  virtual const StoreProduct* Product(const std::string& id) const = 0;
  // Starts buying; the answer is ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Completes a transaction left pending.
  virtual void ConfirmPendingPurchase(const StorePurchase& purchase) = 0;
  // The listener is going away: nothing more is told to it.
  virtual void RemoveListener(StoreListener* listener) = 0;

  // The store of this run: the local stand-in.
  static Store& Current();
};

}  // namespace platform
