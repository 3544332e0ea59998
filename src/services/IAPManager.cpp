/*
 * Sells the game's products through the platform store and books what the store delivers.
 * Initialize registers the product table, BuyProduct notes one pending purchase with its
 * callbacks, and the store answers through ProcessPurchase or OnPurchaseFailed. A delivery is
 * granted by the waiting popup's callback or else by the grant registered for its product. Its
 * transaction id is then saved, so a repeated delivery is completed without a second grant. The
 * store hears Complete only for a purchase that is booked on disk.
 */
#include "services/IAPManager.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/OutsideText.h"
#include "engine/Prefs.h"
#include "foundation/GameSettingsFile.h"
#include "net/CurrentLevelCache.h"
#include "services/AdNetworkManager.h"

IAPManager::Hooks IAPManager::hooks;

// The position in this table is the product's number everywhere: StoreProductType casts to it, and
// the prices and grants use the same index. Reordering one table without the others would sell
// goods at another product's price.
const std::array<std::string, IAPManager::kProductCount> IAPManager::productIds = {
    "jewelstore_coin_1_qel",   "jewelstore_coin_2_qel",   "jewelstore_coin_3_qel",  "jewelstore_coin_4_qel",
    "jewelstore_coin_5_qel",   "pack_starter_qel",        "pack_bomb_qel",          "pack_hammer_qel",
    "pack_column_qel",         "pack_row_qel",            "christmas_pack_qel",     "sale_bundle_qel",
    "special_bundle_qel",      "booster_bundle_qel",      "vip_bundle_qel",         "vvip_bundle_qel",
    "step_package_1_qel",      "step_package_2_qel",      "step_package_3_qel",     "step_package_4_qel",
    "step_package_5_qel",      "christmas_pack_1_qel",    "christmas_pack_2_qel",   "qel_halloween_package_1",
    "qel_halloween_package_2",
};

// Prices are whole cents as text, in the order of productIds: index 5 pairs "pack_starter_qel"
// with "299", which is 2.99 dollars.
const std::array<std::string, IAPManager::kProductCount> IAPManager::priceDollar = {
    "599", "1299", "1899", "2599", "4999", "299",  "1199", "499",  "699",  "699",  "999",  "999", "1999",
    "4999", "6999", "9999", "499", "999",  "1299", "1999", "2999", "1999", "2999", "1999", "299",
};

namespace {

// Has to pass before an index is cast to size_t, since -1 would turn into a huge position.
bool InTable(int index) { return index >= 0 && index < IAPManager::kProductCount; }

// The list price in cents, when its text is a whole number.
std::optional<int64_t> Cents(const std::string& text) {
  int64_t cents = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, cents);
  // The whole text must be used up: "1299" gives 1299, while "12.99" stops at the point and gives
  // nothing.
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return cents;
}

// Bytes of the UTF-8 character that starts with `lead`.
size_t CharLength(unsigned char lead) {
  // The high bits of a UTF-8 lead byte tell the length: 0xE2, the first byte of the euro sign,
  // matches the 0xE0 pattern and gives 3.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A byte that cannot start a character counts as one, so the caller still moves forward.
  return 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> ReadConsumed() {
  const std::string text = engine::Prefs::GetString(IAPManager::KEY_CONSUMED_TRANSACTIONS, "");
  if (text.empty()) return {};
  // Exceptions are off, so damaged text yields a discarded value and ends in the warning below
  // instead of a throw.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  std::vector<std::string> ids;
  if (!list.is_array()) {
    engine::Log::Warning("store: the consumed transaction list does not read; it starts again");
    return ids;
  }
  for (const nlohmann::json& id : list)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

void WriteConsumed(std::vector<std::string> ids) {
  // New ids are added at the end, so trimming from the front drops the oldest and keeps the latest
  // kKeptConsumedIds.
  if (ids.size() > IAPManager::kKeptConsumedIds)
    ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(IAPManager::kKeptConsumedIds));
  engine::Prefs::SetString(IAPManager::KEY_CONSUMED_TRANSACTIONS, nlohmann::json(ids).dump());
}

bool IsConsumed(const std::string& transactionId) {
  const std::vector<std::string> ids = ReadConsumed();
  return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

}  // namespace

float IAPManager::PriceDollarOf(int storeIdIndex) {
  if (!InTable(storeIdIndex)) return 0;
  const std::optional<int64_t> cents = Cents(priceDollar[static_cast<size_t>(storeIdIndex)]);
  // "1299" becomes 12.99. An index outside the table or an unreadable price gives 0.
  return cents ? static_cast<float>(*cents) / 100.0f : 0.0f;
}

std::optional<StoreProductType> IAPManager::ProductOfId(const std::string& productId) {
  for (int i = 0; i < kProductCount; ++i)
    if (productIds[static_cast<size_t>(i)] == productId) return static_cast<StoreProductType>(i);
  return std::nullopt;
}

void IAPManager::Start() { Initialize(); }

// Initialize hands this object to the store as its listener; without the removal the store would
// keep a dangling pointer.
void IAPManager::OnDestroy() { platform::Store::Current().RemoveListener(this); }

void IAPManager::Initialize() {
  const std::string key = GameSettingsFile::GetString(kPublicKeySetting);
  if (key.empty()) {
    // The start can be tried repeatedly, so the missing key is logged just once until the class
    // state is reset.
    if (!toldStoreOff_)
      engine::Log::Info(std::string("store: no ") + kPublicKeySetting + " in the settings; purchases are off");
    toldStoreOff_ = true;
    Initializing = false;
    IsStoreInitialized = false;
    IsStoreInitFailed = true;
    return;
  }
  platform::StoreConfig config;
  config.publicKey = key;
  for (int i = 0; i < kProductCount; ++i)
    config.consumables.push_back({productIds[static_cast<size_t>(i)], priceDollar[static_cast<size_t>(i)]});
  // The flags are set before the call, so an answer given within it is not overwritten afterwards.
  Initializing = true;
  IsStoreInitialized = false;
  IsStoreInitFailed = false;
  platform::Store::Current().Initialize(config, this);
}

void IAPManager::OnInitialized() {
  IsStoreInitFailed = false;
  Initializing = false;
  IsStoreInitialized = true;
  const platform::Store& store = platform::Store::Current();
  for (const std::string& id : productIds) {
    // One listed product is enough to set the selection to 0; if the store lists none, it stays as
    // it was.
    if (store.Product(id) == nullptr) continue;
    m_SelectedItemIndex = 0;
    break;
  }
}

void IAPManager::OnInitializeFailed(platform::StoreInitFailure reason) {
  engine::Log::Info("store: the start failed (reason " + std::to_string(static_cast<int>(reason)) + ")");
  Initializing = false;
  IsStoreInitialized = false;
  IsStoreInitFailed = true;
}

// False means that nothing was asked and neither callback will run: the store is not ready, the
// index is outside the table, or another purchase is pending. True means only that the store was
// asked; the outcome comes through the callbacks.
bool IAPManager::BuyProduct(int storeIdIndex, PurchaseSuccess success, PurchaseFail fail) {
  if (!IsStoreInitialized || !InTable(storeIdIndex)) return false;
  if (pending_) {
    engine::Log::Info("store: a purchase is still pending; another waits until it is answered");
    return false;
  }
  m_SelectedItemIndex = storeIdIndex;
  actionPurchaseSuccess = std::move(success);
  actionPurchaseFail = std::move(fail);
  // Noted before the store is called, so an answer that came within the call would find its
  // purchase. The new serial tells this purchase from earlier ones of the same product.
  pending_ = Pending{storeIdIndex, ++purchaseSerial_};
  platform::Store::Current().InitiatePurchase(productIds[static_cast<size_t>(storeIdIndex)]);
  return true;
}

bool IAPManager::BuyProduct(const std::string& productId, PurchaseSuccess success, PurchaseFail fail) {
  const std::optional<StoreProductType> product = ProductOfId(productId);
  if (!product) return false;
  return BuyProduct(static_cast<int>(*product), std::move(success), std::move(fail));
}

void IAPManager::ForgetPurchaseActions(int serial) {
  // A popup that closes late with serial 3 must not drop the callbacks of purchase 4. The pending
  // entry itself stays, so new purchases are refused until the store answers, and a delivery then
  // falls to the product's registered grant.
  if (!pending_ || pending_->serial != serial) return;
  actionPurchaseSuccess = nullptr;
  actionPurchaseFail = nullptr;
}

std::string IAPManager::GetProductPrice(int storeIdIndex) const {
  // An empty text covers three cases: the store is not ready, the index is outside the table, or
  // the store does not list the product.
  if (!IsStoreInitialized || !InTable(storeIdIndex)) return "";
  const platform::StoreProduct* product =
      platform::Store::Current().Product(productIds[static_cast<size_t>(storeIdIndex)]);
  return product != nullptr ? product->localizedPriceString : "";
}

bool IAPManager::AvailableToPurchaseProduct(int storeIdIndex) const {
  if (!IsStoreInitialized || !InTable(storeIdIndex)) return false;
  const platform::StoreProduct* product =
      platform::Store::Current().Product(productIds[static_cast<size_t>(storeIdIndex)]);
  return product != nullptr && product->availableToPurchase;
}

std::string IAPManager::GetPrettyLocalizedPriceString(const std::string& localizedPriceString) {
  const std::string& s = localizedPriceString;
  if (s.empty() || IsDigit(s[0])) return s;
  // The sign may take several bytes, so its length is measured to avoid cutting a character in
  // half. "€4.99" has a sign of 3 bytes and becomes "€ 4.99".
  const size_t sign = CharLength(static_cast<unsigned char>(s[0]));
  // Only a single sign directly before a digit gets the space; "US$4.99" has an S in second place
  // and is returned unchanged.
  if (s.size() <= sign || !IsDigit(s[sign])) return s;
  return s.substr(0, sign) + " " + s.substr(sign);
}

void IAPManager::SetProductGrant(StoreProductType product, ProductGrant grant) {
  const int index = static_cast<int>(product);
  // A later grant for the same product replaces the earlier one, and a product outside the table
  // is ignored.
  if (InTable(index)) productGrants_[static_cast<size_t>(index)] = std::move(grant);
}

std::vector<std::string> IAPManager::ConsumedTransactionIds() { return ReadConsumed(); }

// Called for each delivery, whether asked for in this run or not. Pending leaves the purchase with
// the store, and Complete tells it the matter is settled. The checks before the grant change no
// player data, so a refused delivery can come again.
platform::StoreProcessResult IAPManager::ProcessPurchase(const platform::StorePurchase& purchase) {
  using platform::StoreProcessResult;
  const std::optional<StoreProductType> product = ProductOfId(purchase.productId);
  if (!product) {
    engine::Log::Warning("store: a delivery of the unknown product " + engine::OutsideText(purchase.productId) +
                         " stays with the store");
    return StoreProcessResult::Pending;
  }
  if (purchase.transactionId.empty()) {
    engine::Log::Warning("store: a delivery without a transaction id stays with the store");
    return StoreProcessResult::Pending;
  }
  // The store can deliver again what was already saved, for example when the game ended before
  // Complete reached it. The stored id prevents a second grant.
  if (IsConsumed(purchase.transactionId)) {
    engine::Log::Info("store: transaction " + engine::OutsideText(purchase.transactionId) +
                      " was booked before; completed without a grant");
    return StoreProcessResult::Complete;
  }
  const int index = static_cast<int>(*product);
  PurchaseSuccess action;
  // Deliveries are matched by product. One for another product leaves the pending purchase alone
  // and goes through its registered grant.
  if (pending_ && pending_->index == index) {
    // The callback is moved out and the pending entry cleared before the callback runs, so it
    // could start a new purchase itself.
    action = std::exchange(actionPurchaseSuccess, nullptr);
    actionPurchaseFail = nullptr;
    pending_.reset();
  }
  const ProductGrant& grant = productGrants_[static_cast<size_t>(index)];
  // This happens when the popup has closed, or the delivery was never asked for, and no grant is
  // registered for the product.
  if (!action && !grant) {
    engine::Log::Info("store: nothing grants " + purchase.productId + " yet; it stays with the store");
    return StoreProcessResult::Pending;
  }

  PlayerDataManager* profile = PlayerDataManager::Instance();
  const float dollars = PriceDollarOf(index);
  bool saved = false;
  {
    // The goods, the pay count, the paid total and the transaction's id reach the disk together.
    engine::Prefs::Batch oneWrite;
    if (action) {
      // The waiting popup's callback goes first, and the registered grant is then not called, so
      // the goods are given once.
      action(purchase);
    } else if (!grant(purchase)) {
      engine::Log::Info("store: " + purchase.productId + " cannot be granted yet; it stays with the store");
      return StoreProcessResult::Pending;
    } else {
      // The popup's success counts its payment; a delivery without one counts here.
      profile->PayCount += 1;
    }
    CurrentLevelCache::IAPProductStack.push_back(index);
    // A price that does not read adds nothing to the paid total, though the purchase is still
    // booked.
    if (Cents(priceDollar[static_cast<size_t>(index)])) profile->PayTotalDollar += dollars;
    // The list is read afresh and extended inside the batch, so the id is written together with
    // the goods it stands for.
    std::vector<std::string> consumed = ReadConsumed();
    consumed.push_back(purchase.transactionId);
    WriteConsumed(std::move(consumed));
    profile->SavePayInfo();
    saved = oneWrite.Commit();
  }
  if (hooks.sendAttributionPurchase) hooks.sendAttributionPurchase(purchase, dollars);
  // A paying player sees no interstitial right after paying.
  AdNetworkManager::Instance()->ResetAdTime();
  // Without a confirmed write, Complete would let the store forget a purchase that the disk does
  // not hold.
  if (!saved) {
    engine::Log::Warning("store: the purchase could not be saved; the store keeps it until a later start");
    PlayerDataManager::NoteSaveFailed();
    return StoreProcessResult::Pending;
  }
  return StoreProcessResult::Complete;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, platform::StorePurchaseFailure reason) {
  engine::Log::Info("store: the purchase of " + engine::OutsideText(productId) + " failed (reason " +
                    std::to_string(static_cast<int>(reason)) + ")");
  // A failure for a product other than the pending one is only logged. The stored index needs no
  // range check here, as BuyProduct made it before noting the purchase.
  if (!pending_ || productIds[static_cast<size_t>(pending_->index)] != productId) return;
  PurchaseFail fail = std::exchange(actionPurchaseFail, nullptr);
  actionPurchaseSuccess = nullptr;
  // Cleared before the callback runs, so that a retry started from it is not refused as a second
  // purchase. It is also cleared when the popup has dropped its callbacks, which opens the way for
  // the next purchase.
  pending_.reset();
  if (fail) fail(reason);
}

// Resets only what the class shares. A pending purchase and its callbacks belong to the instance
// and are not touched.
void IAPManager::ResetClassState() {
  hooks = Hooks{};
  productGrants_ = {};
  toldStoreOff_ = false;
}
