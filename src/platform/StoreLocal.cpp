/*
 * Plays the store inside the process: starts and purchases run as routines that answer the
 * listener a frame later, and payments become transactions in a JSON ledger file. A purchase goes
 * from InitiatePurchase through a scripted answer or the confirm sheet to Answer, Pay and Deliver,
 * and its transaction leaves the file once the listener completes it at delivery or confirms it
 * later. What lives in memory sits in one shared State. The ledger is read from disk again for
 * each operation, so the file is the one record of what is pending. Until a start has succeeded,
 * no product is shown and purchases fail.
 */
#include "platform/StoreLocal.h"

#include <charconv>
#include <cstdio>
#include <random>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "platform/StandInSheet.h"

namespace platform {
namespace {

using Json = nlohmann::json;

struct State {
  std::deque<LocalStore::InitAnswer> initScript;
  std::deque<LocalStore::PurchaseAnswer> purchaseScript;
  // Kept across starts and laid over the configured products by each Initialize; a nullopt entry
  // takes the product off the list.
  std::map<std::string, std::optional<StoreProduct>> listingOverrides;
  // Rebuilt by each Initialize, so a pointer from Product() must not be held across a start or an
  // unlisting.
  std::map<std::string, StoreProduct> listed;
  // Not owned. While it is null, answers are dropped and no payment is taken for a purchase.
  StoreListener* listener = nullptr;
  bool started = false;
  int startSerial = 0;  // a later start outdates the answer of an earlier one
  std::function<void()> afterWrite;
  engine::WeakRef<engine::GameObject> sheet;
  std::string sheetText;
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
// Its token is drawn once per file, so a lost file never hands out the id
// of a transaction the profile already booked.
struct Ledger {
  std::string token;
  int64_t next = 1;
  std::vector<StorePurchase> pending;
};

// Joins four random draws, each padded to eight hex digits, into 32 characters; `part` has a ninth
// byte for the terminator.
std::string NewToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    token += part;
  }
  return token;
}

// Starts from a fresh token and number 1, then lets each readable field of the file replace its
// default. A missing or broken file thus gives a usable empty ledger, whose new token lasts only
// once WriteLedger stores it.
Ledger ReadLedger() {
  Ledger ledger;
  ledger.token = NewToken();
  const std::optional<std::string> text = engine::DataFolder::ReadFile(LocalStore::kPendingFile);
  if (!text) return ledger;
  // With exceptions switched off, broken text parses to a discarded value, which the is_object
  // test then catches.
  const Json json = Json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Warning("store: the local store's file does not read; it holds no transaction");
    return ledger;
  }
  if (json.contains("token") && json["token"].is_string() && !json["token"].get<std::string>().empty())
    ledger.token = json["token"].get<std::string>();
  if (json.contains("next") && json["next"].is_number_integer()) ledger.next = json["next"].get<int64_t>();
  if (json.contains("pending") && json["pending"].is_array()) {
    for (const Json& entry : json["pending"]) {
      if (!entry.is_object()) continue;
      StorePurchase p;
      p.productId = entry.value("product", "");
      p.transactionId = entry.value("transaction", "");
      p.receipt = entry.value("receipt", "");
      // An entry without a product or transaction id could not be delivered or forgotten, so it is
      // skipped, and the next write drops it from the file. An empty receipt is accepted.
      if (!p.productId.empty() && !p.transactionId.empty()) ledger.pending.push_back(std::move(p));
    }
  }
  return ledger;
}

bool WriteLedger(const Ledger& ledger) {
  Json pending = Json::array();
  for (const StorePurchase& p : ledger.pending)
    pending.push_back({{"product", p.productId}, {"transaction", p.transactionId}, {"receipt", p.receipt}});
  const Json json = {{"token", ledger.token}, {"next", ledger.next}, {"pending", pending}};
  const bool written = engine::DataFolder::WriteFileAtomic(LocalStore::kPendingFile, json.dump(1));
  if (!written) engine::Log::Warning("store: the local store's file could not be written");
  // The hook runs after a failed write too, and before the caller goes on, so it sees the file
  // exactly as this step left it.
  if (S().afterWrite) S().afterWrite();
  return written;
}

// Takes a payment: the transaction is the store's from now on.
StorePurchase Pay(const std::string& productId) {
  Ledger ledger = ReadLedger();
  StorePurchase purchase;
  purchase.productId = productId;
  // With next at 7 and product "coin" the id ends in ".7" and the receipt is
  // "local-receipt:7:coin"; the file then carries 8 as its next number.
  purchase.transactionId = "LOCAL." + ledger.token + "." + std::to_string(ledger.next);
  purchase.receipt = "local-receipt:" + std::to_string(ledger.next) + ":" + productId;
  ++ledger.next;
  ledger.pending.push_back(purchase);
  // Written before the game hears of the payment, so a run that ends in between finds the
  // transaction again at its next start.
  WriteLedger(ledger);
  return purchase;
}

// An id the file does not hold changes nothing and causes no write, so confirming a transaction
// twice does no harm.
void Forget(const std::string& transactionId) {
  Ledger ledger = ReadLedger();
  const size_t before = ledger.pending.size();
  std::erase_if(ledger.pending, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
  if (ledger.pending.size() != before) WriteLedger(ledger);
}

// Hands one transaction to the game; completes it when the game says so.
void Deliver(const StorePurchase& purchase) {
  StoreListener* listener = S().listener;
  // The transaction stays in the file and is delivered after a later start.
  if (listener == nullptr) return;
  // With another result it stays pending, until ConfirmPendingPurchase forgets it or the next
  // start delivers it again.
  if (listener->ProcessPurchase(purchase) == StoreProcessResult::Complete) Forget(purchase.transactionId);
}

// Turns whole cents into a price: "599" gives "$5.99" and "5" gives "$0.05". The entire text must
// be a number of zero or more that fits 64 bits; "", "12a" and "-5" give "$0.00".
std::string DollarText(const std::string& cents) {
  int64_t value = 0;
  const auto [at, ec] = std::from_chars(cents.data(), cents.data() + cents.size(), value);
  if (ec != std::errc() || at != cents.data() + cents.size() || cents.empty() || value < 0) return "$0.00";
  std::string c = std::to_string(value % 100);
  if (c.size() < 2) c = "0" + c;
  return "$" + std::to_string(value / 100) + "." + c;
}

// "jewelstore_coin_1_qel" -> "Jewelstore coin 1": what the sheet calls a product.
std::string Title(const std::string& id) {
  std::string t = id;
  // Prefix and suffix are cut while the underscores they are matched by are still there; only then
  // do the rest turn into spaces.
  if (t.starts_with("qel_")) t.erase(0, 4);
  if (t.ends_with("_qel")) t.erase(t.size() - 4);
  for (char& c : t)
    if (c == '_') c = ' ';
  if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

// "$5.99" -> "$ 5.99", as the game writes a price.
std::string Spaced(const std::string& price) {
  // A digit must follow the dollar sign, so a price already spaced or in another currency comes
  // back unchanged.
  if (price.size() > 1 && price[0] == '$' && price[1] >= '0' && price[1] <= '9') return "$ " + price.substr(1);
  return price;
}

void CloseSheet() {
  if (engine::GameObject* sheet = S().sheet.Get()) engine::GameObject::Destroy(sheet);
  S().sheet = nullptr;
  S().sheetText.clear();
}

// Declared ahead of its definition because the buttons of the sheet call it.
void Answer(const std::string& productId, LocalStore::PurchaseAnswer answer);

void SheetButton(engine::GameObject* panel, const char* name, const char* caption, const char* sprite, float x,
                 std::string productId, LocalStore::PurchaseAnswer answer) {
  StandInSheet::Button(name, panel, {x, -95}, {210, 84}, sprite, caption, 34,
                       [productId = std::move(productId), answer] {
                         // The sheet comes down first, so Sheet() and SheetText() no longer show
                         // this purchase while the listener handles the answer.
                         CloseSheet();
                         Answer(productId, answer);
                       });
}

// The sheet the platform shows over the game to confirm a payment.
void ShowSheet(const std::string& productId) {
  // One sheet is up at a time; a new purchase replaces the one before.
  CloseSheet();
  const StoreProduct& product = S().listed.at(productId);
  engine::GameObject* root = StandInSheet::Root(LocalStore::kSheetName, LocalStore::kSheetSortingOrder);
  engine::GameObject* panel = StandInSheet::Box("Panel", root, {0, -360}, {620, 330});
  panel->AddComponent<engine::Image>("ui/panel");
  engine::GameObject* head = StandInSheet::Box("Store", panel, {0, 120}, {560, 50});
  StandInSheet::Label(head, "Local store", 26, {0.55f, 0.4f, 0.3f, 1});
  // Kept so that SheetText() can return the question: "Jewelstore coin 1" at "$5.99" reads "Buy
  // Jewelstore coin 1 for $ 5.99?".
  S().sheetText = "Buy " + product.title + " for " + Spaced(product.localizedPriceString) + "?";
  engine::GameObject* question = StandInSheet::Box("Question", panel, {0, 40}, {600, 100});
  StandInSheet::Label(question, S().sheetText, 32, {0.3f, 0.16f, 0.08f, 1});
  SheetButton(panel, "ButtonCancel", "Cancel", "ui/button/grey", -140, productId,
              LocalStore::PurchaseAnswer::Cancel);
  SheetButton(panel, "ButtonBuy", "Buy", "ui/button", 140, productId, LocalStore::PurchaseAnswer::Succeed);
  S().sheet = root;
}

engine::Routine AnswerStart(int serial, LocalStore::InitAnswer answer) {
  co_await engine::NextFrame{};
  State& s = S();
  // Two starts in one frame get serials 1 and 2; the routine of the first then finds 2 here and
  // ends, so the listener hears one answer. It also ends if the listener left during the wait.
  if (serial != s.startSerial || s.listener == nullptr) co_return;
  if (answer == LocalStore::InitAnswer::Fail) {
    s.listener->OnInitializeFailed(StoreInitFailure::PurchasingUnavailable);
    co_return;
  }
  // Set before the listener is told, so that it can already look up products and buy from inside
  // OnInitialized.
  s.started = true;
  // Initialization is announced before old transactions arrive. The loop below walks a list read
  // once, so a Forget inside Deliver can rewrite the file without disturbing it.
  s.listener->OnInitialized();
  // What was paid and never completed comes again now.
  for (const StorePurchase& purchase : ReadLedger().pending) Deliver(purchase);
}

// Takes the product id by value, because the routine goes on after the call that started it has
// returned.
engine::Routine AnswerPurchase(std::string productId, LocalStore::PurchaseAnswer answer) {
  co_await engine::NextFrame{};
  if (answer == LocalStore::PurchaseAnswer::Sheet) {
    ShowSheet(productId);
    co_return;
  }
  Answer(productId, answer);
  if (answer == LocalStore::PurchaseAnswer::SucceedTwice) {
    // A frame passes between the two deliveries. The second one reads the ledger again, so a
    // transaction confirmed in the meantime is not repeated.
    co_await engine::NextFrame{};
    // The same transaction once more, as a store that did not hear the first completion.
    for (const StorePurchase& purchase : ReadLedger().pending) {
      if (purchase.productId == productId) {
        Deliver(purchase);
        break;
      }
    }
  }
}

engine::Routine Unavailable(std::string productId) {
  co_await engine::NextFrame{};
  // The listener is looked up after the wait, so one removed in that frame is not called.
  if (StoreListener* listener = S().listener) listener->OnPurchaseFailed(productId, StorePurchaseFailure::ProductUnavailable);
}

void Answer(const std::string& productId, LocalStore::PurchaseAnswer answer) {
  State& s = S();
  // Checked before Pay, so no transaction is written for a purchase nobody listens to.
  if (s.listener == nullptr) return;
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
      // The result is not acted on: even Complete leaves the transaction in the file, where
      // AnswerPurchase finds it for the second delivery.
      s.listener->ProcessPurchase(purchase);
      break;
    }
    // Hang leaves the listener without an answer. Sheet does not get this far, as AnswerPurchase
    // handles it and the buttons pass only Cancel or Succeed.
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
  // Remembered for later starts, which rebuild the list, and applied below to the current list at
  // once.
  S().listingOverrides[productId] = listing;
  if (listing) {
    S().listed[productId] = *listing;
  } else {
    S().listed.erase(productId);
  }
}

std::string LocalStore::AddUnaskedDelivery(const std::string& productId) { return Pay(productId).transactionId; }

std::vector<StorePurchase> LocalStore::PendingTransactions() { return ReadLedger().pending; }

void LocalStore::SetAfterWriteForTests(std::function<void()> afterWrite) { S().afterWrite = std::move(afterWrite); }

engine::GameObject* LocalStore::Sheet() { return S().sheet.Get(); }
// Tied to the live sheet, so a sheet destroyed other than by CloseSheet leaves no stale question
// behind.
std::string LocalStore::SheetText() { return S().sheet.Get() != nullptr ? S().sheetText : ""; }

void LocalStore::Initialize(const StoreConfig& config, StoreListener* listener) {
  State& s = S();
  s.listener = listener;
  // Products stay hidden and purchases fail until AnswerStart reports success, even if an earlier
  // start had succeeded.
  s.started = false;
  s.listed.clear();
  for (const StoreConfig::Product& product : config.consumables) {
    StoreProduct listing;
    listing.id = product.id;
    listing.localizedPriceString = DollarText(product.priceCents);
    listing.title = Title(product.id);
    listing.isoCurrencyCode = "USD";
    listing.availableToPurchase = true;
    s.listed[product.id] = listing;
  }
  // Runs after the configured products, so an override wins over them and can also add a product
  // the config does not name.
  for (const auto& [id, listing] : s.listingOverrides) {
    if (listing) s.listed[id] = *listing; else s.listed.erase(id);
  }
  InitAnswer answer = InitAnswer::Succeed;
  if (!s.initScript.empty()) {
    answer = s.initScript.front();
    s.initScript.pop_front();
  }
  // Raised before the Hang test, so a start that hangs still outdates the waiting answer of an
  // earlier one.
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
  // The scripted answer is used up even if the purchase then proves unavailable, which keeps later
  // answers matched to later purchases.
  if (!s.purchaseScript.empty()) {
    answer = s.purchaseScript.front();
    s.purchaseScript.pop_front();
  }
  if (!s.started || !s.listed.contains(productId) || !s.listed.at(productId).availableToPurchase) {
    Answers().Start(Unavailable(productId));
    return;
  }
  Answers().Start(AnswerPurchase(productId, answer));
}

void LocalStore::ConfirmPendingPurchase(const StorePurchase& purchase) { Forget(purchase.transactionId); }

void LocalStore::RemoveListener(StoreListener* listener) {
  // Only the current listener is cleared, so an older one that leaves late does not cut off its
  // successor.
  if (S().listener == listener) S().listener = nullptr;
}

void LocalStore::ResetClassState() {
  S() = State{};
  // Needed along with the reset: the serial is back at 0, so a start still waiting with serial 1
  // would pass for the next start, which gets 1 again.
  Answers().StopAll();
}

}  // namespace platform
