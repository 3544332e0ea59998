#include "platform/StoreLocal.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace platform {
namespace {

using Json = nlohmann::json;

struct State {
  std::deque<LocalStore::InitAnswer> initScript;
  std::deque<LocalStore::PurchaseAnswer> purchaseScript;
  std::map<std::string, std::optional<StoreProduct>> listingOverrides;
  std::map<std::string, StoreProduct> listed;
  StoreListener* listener = nullptr;
  bool started = false;
  int startSerial = 0;  // a later start outdates the answer of an earlier one
  std::function<void()> afterWrite;
  std::string sheetText;
  bool sheetShown = false;
};

State& S() {
  static State state;
  return state;
}

// The answers run on a scheduler of their own: a scene change that stops
// the shared routines does not lose a payment under way.
engine::Scheduler& Answers() {
  static engine::Scheduler scheduler;
  return scheduler;
}

// The store's file: the transactions it holds and the next number.
struct Ledger {
  int64_t next = 1;
  std::vector<StorePurchase> pending;
};

Ledger ReadLedger() {
  Ledger ledger;
  const std::optional<std::string> text = engine::DataFolder::ReadFile(LocalStore::kPendingFile);
  if (!text) return ledger;
  const Json json = Json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Warning("store: the local store's file does not read; it holds no transaction");
    return ledger;
  }
  if (json.contains("next") && json["next"].is_number_integer()) ledger.next = json["next"].get<int64_t>();
  if (json.contains("pending") && json["pending"].is_array()) {
    for (const Json& entry : json["pending"]) {
      if (!entry.is_object()) continue;
      StorePurchase p;
      p.productId = entry.value("product", "");
      p.transactionId = entry.value("transaction", "");
      p.receipt = entry.value("receipt", "");
      if (!p.productId.empty() && !p.transactionId.empty()) ledger.pending.push_back(std::move(p));
    }
  }
  return ledger;
}

bool WriteLedger(const Ledger& ledger) {
  Json pending = Json::array();
  for (const StorePurchase& p : ledger.pending)
    pending.push_back({{"product", p.productId}, {"transaction", p.transactionId}, {"receipt", p.receipt}});
  const Json json = {{"next", ledger.next}, {"pending", pending}};
  const bool written = engine::DataFolder::WriteFileAtomic(LocalStore::kPendingFile, json.dump(1));
  if (!written) engine::Log::Warning("store: the local store's file could not be written");
  if (S().afterWrite) S().afterWrite();
  return written;
}

// Takes a payment: the transaction is the store's from now on.
StorePurchase Pay(const std::string& productId) {
  Ledger ledger = ReadLedger();
  StorePurchase purchase;
  purchase.productId = productId;
  purchase.transactionId = "LOCAL." + std::to_string(ledger.next);
  purchase.receipt = "local-receipt:" + std::to_string(ledger.next) + ":" + productId;
  ++ledger.next;
  ledger.pending.push_back(purchase);
  WriteLedger(ledger);
  return purchase;
}

void Forget(const std::string& transactionId) {
  Ledger ledger = ReadLedger();
  const size_t before = ledger.pending.size();
  std::erase_if(ledger.pending, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
  if (ledger.pending.size() != before) WriteLedger(ledger);
}

// Hands one transaction to the game; completes it when the game says so.
void Deliver(const StorePurchase& purchase) {
  StoreListener* listener = S().listener;
  if (listener == nullptr) return;
  if (listener->ProcessPurchase(purchase) == StoreProcessResult::Complete) Forget(purchase.transactionId);
}

std::string DollarText(const std::string& cents) {
  int64_t value = 0;
  const auto [at, ec] = std::from_chars(cents.data(), cents.data() + cents.size(), value);
  if (ec != std::errc() || at != cents.data() + cents.size() || cents.empty() || value < 0) return "$0.00";
  std::string c = std::to_string(value % 100);
  if (c.size() < 2) c = "0" + c;
  return "$" + std::to_string(value / 100) + "." + c;
}

engine::Routine AnswerStart(int serial, LocalStore::InitAnswer answer) {
  co_await engine::NextFrame{};
  State& s = S();
  if (serial != s.startSerial || s.listener == nullptr) co_return;
  if (answer == LocalStore::InitAnswer::Fail) {
    s.listener->OnInitializeFailed(StoreInitFailure::PurchasingUnavailable);
    co_return;
  }
  s.started = true;
  s.listener->OnInitialized();
  // What was paid and never completed comes again now.
  for (const StorePurchase& purchase : ReadLedger().pending) Deliver(purchase);
}

engine::Routine AnswerPurchase(std::string productId, LocalStore::PurchaseAnswer answer) {
  co_await engine::NextFrame{};
  State& s = S();
  if (s.listener == nullptr) co_return;
  switch (answer) {
    case LocalStore::PurchaseAnswer::Cancel:
      s.listener->OnPurchaseFailed(productId, StorePurchaseFailure::UserCancelled);
      break;
    case LocalStore::PurchaseAnswer::Fail:
      s.listener->OnPurchaseFailed(productId, StorePurchaseFailure::PaymentDeclined);
      break;
    case LocalStore::PurchaseAnswer::Succeed:
      Deliver(Pay(productId));
      break;
    case LocalStore::PurchaseAnswer::SucceedTwice: {
      const StorePurchase purchase = Pay(productId);
      Deliver(purchase);
      co_await engine::NextFrame{};
      Deliver(purchase);
      break;
    }
    case LocalStore::PurchaseAnswer::Hang:
    case LocalStore::PurchaseAnswer::Sheet:
      break;
  }
}

}  // namespace

Store& Store::Current() { return LocalStore::Instance(); }

LocalStore& LocalStore::Instance() {
  static LocalStore store;
  return store;
}

void LocalStore::ScriptInitialize(InitAnswer answer) { S().initScript.push_back(answer); }
void LocalStore::ScriptPurchase(PurchaseAnswer answer) { S().purchaseScript.push_back(answer); }

void LocalStore::SetListing(const std::string& productId, std::optional<StoreProduct> listing) {
  S().listingOverrides[productId] = listing;
  if (!S().listed.contains(productId) && !listing) return;
  if (listing) S().listed[productId] = *listing; else S().listed.erase(productId);
}

std::string LocalStore::AddUnaskedDelivery(const std::string& productId) { return Pay(productId).transactionId; }

std::vector<StorePurchase> LocalStore::PendingTransactions() { return ReadLedger().pending; }

void LocalStore::SetAfterWriteForTests(std::function<void()> afterWrite) { S().afterWrite = std::move(afterWrite); }

bool LocalStore::IsSheetShown() { return S().sheetShown; }
std::string LocalStore::SheetText() { return S().sheetText; }
float LocalStore::SheetButtonY() { return 0; }
float LocalStore::SheetBuyX() { return 0; }
float LocalStore::SheetCancelX() { return 0; }

void LocalStore::Initialize(const StoreConfig& config, StoreListener* listener) {
  State& s = S();
  s.listener = listener;
  s.started = false;
  s.listed.clear();
  for (const StoreConfig::Product& product : config.consumables) {
    StoreProduct listing;
    listing.id = product.id;
    listing.localizedPriceString = DollarText(product.priceCents);
    listing.title = product.id;
    listing.isoCurrencyCode = "USD";
    listing.availableToPurchase = true;
    s.listed[product.id] = listing;
  }
  for (const auto& [id, listing] : s.listingOverrides) {
    if (listing) s.listed[id] = *listing; else s.listed.erase(id);
  }
  InitAnswer answer = InitAnswer::Succeed;
  if (!s.initScript.empty()) {
    answer = s.initScript.front();
    s.initScript.pop_front();
  }
  ++s.startSerial;
  if (answer == InitAnswer::Hang) return;
  Answers().Start(AnswerStart(s.startSerial, answer));
}

const StoreProduct* LocalStore::Product(const std::string& id) const {
  const State& s = S();
  if (!s.started) return nullptr;
  const auto it = s.listed.find(id);
  return it != s.listed.end() ? &it->second : nullptr;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  State& s = S();
  PurchaseAnswer answer = PurchaseAnswer::Sheet;
  if (!s.purchaseScript.empty()) {
    answer = s.purchaseScript.front();
    s.purchaseScript.pop_front();
  }
  if (!s.started || !s.listed.contains(productId)) {
    Answers().Start(AnswerPurchase(productId, PurchaseAnswer::Fail));
    return;
  }
  Answers().Start(AnswerPurchase(productId, answer));
}

void LocalStore::ConfirmPendingPurchase(const StorePurchase& purchase) { Forget(purchase.transactionId); }

void LocalStore::RemoveListener(StoreListener* listener) {
  if (S().listener == listener) S().listener = nullptr;
}

void LocalStore::ResetClassState() { S() = State{}; }

}  // namespace platform
