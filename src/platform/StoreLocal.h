#pragma once
// The local stand-in of the platform store, which this build runs. It lists
// every product it is started with at its list price and takes payments
// that nobody pays: in the window a confirm sheet asks the player ("Buy …
// for $ 5.99?", Buy or Cancel); a test scripts each answer instead.
//
// Like a real store it keeps every paid transaction until the game
// completes it, in its own file in the data folder ("store_pending.json",
// with the number of the next transaction and a token drawn once per file,
// so a lost file never repeats a transaction id), and delivers the ones
// still there after its next start. Answers come on a later frame, from the
// shared scheduler, never inside the call that asked.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "platform/Store.h"

namespace platform {

class LocalStore final : public Store {
 public:
  static constexpr const char* kPendingFile = "store_pending.json";

  enum class InitAnswer { Succeed, Fail, Hang };
  // Sheet: the confirm sheet asks (what an unscripted purchase does).
  // SucceedTwice: the same transaction is delivered twice.
  enum class PurchaseAnswer { Sheet, Succeed, Cancel, Fail, Hang, SucceedTwice };

  static LocalStore& Instance();

  // Answers of the next starts and purchases, in order; once they are used
  // up a start succeeds and a purchase shows the sheet.
  static void ScriptInitialize(InitAnswer answer);
  static void ScriptPurchase(PurchaseAnswer answer);
  // Lists a product otherwise than its start said: nullopt unlists it.
  static void SetListing(const std::string& productId, std::optional<StoreProduct> listing);
  // A paid transaction the store holds already, as one left from another
  // run or device: written to the store's file now, delivered after the
  // next start. Returns its transaction id.
  static std::string AddUnaskedDelivery(const std::string& productId);
  // The transactions the store's file holds, oldest first.
  static std::vector<StorePurchase> PendingTransactions();
  // Runs after each write of the store's file (what a kill then leaves).
  static void SetAfterWriteForTests(std::function<void()> afterWrite);

  // The confirm sheet of the purchase under way, while it is up: an object
  // "LocalStoreSheet" of the persistent scene over everything else, with
  // its question and the buttons "ButtonBuy" and "ButtonCancel".
  static constexpr const char* kSheetName = "LocalStoreSheet";
  static constexpr int kSheetSortingOrder = 1300;
  static engine::GameObject* Sheet();
  static std::string SheetText();

  void Initialize(const StoreConfig& config, StoreListener* listener) override;
  const StoreProduct* Product(const std::string& id) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const StorePurchase& purchase) override;
  void RemoveListener(StoreListener* listener) override;

  // Forgets everything held in memory (as a new process would); the file stays.
  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"LocalStore", &ResetClassState};
};

}  // namespace platform
