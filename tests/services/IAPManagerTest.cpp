// The purchase manager over the local store: the start, one purchase at a
// time, and the booking of each paid transaction exactly once, also across
// deliveries twice, unasked deliveries and kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "data/PlayerDataManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "foundation/GameSettingsFile.h"
#include "net/CurrentLevelCache.h"
#include "platform/AttributionSdk.h"
#include "platform/StoreLocal.h"
#include "services/AdNetworkManager.h"
#include "services/IAPManager.h"
#include "support/ErrorLog.h"
#include "support/KillAtWrite.h"
#include "support/LogCatcher.h"
#include "support/PopupFixture.h"

namespace {

using platform::LocalStore;
using platform::StorePurchase;
using platform::StorePurchaseFailure;
using Answer = LocalStore::PurchaseAnswer;

// The amount is the tests' own figure. Coin checks compare for equality with it, so a second grant
// would show as 200.
constexpr int kCoinsOfTheGrant = 100;

class PurchaseTest : public ProfilePopupTest {
 protected:
  // Stays null until a test starts the store, and is replaced when StartAgainFromTheDisk builds
  // the next run's manager. The component belongs to its game object, so the fixture never deletes
  // it.
  IAPManager* iap = nullptr;

  // The manager as the app makes it; its start answers a frame later.
  void StartStore() {
    iap = engine::GameObject::CreateIn("IAPManager", engine::SceneManager::Persistent())->AddComponent<IAPManager>();
    engine::Engine::StepFrames(2);
  }

  // The next run: the profile and the store read from what the disk holds,
  // with the coin shop's grant of the first coin row in place.
  void StartAgainFromTheDisk() {
    // The order matters. The reset ends the old run, the folder must be set before the profile is
    // read, and the grant must be in place before the store starts, because the start delivers
    // unfinished transactions and one without a grant stays pending. `profile` and `iap` are
    // fetched again, so tests must not keep older copies.
    engine::Engine::Reset();
    engine::DataFolder::SetPath(dir.Path().string());
    popuptest::EnsureEventSystem();
    profile = PlayerDataManager::Instance();
    GrantCoinsOutsideThePopup(StoreProductType::Coin1);
    StartStore();
  }

  // What a shop grants for a coin row bought while its popup is gone (the
  // store counts the payment itself).
  static void GrantCoinsOutsideThePopup(StoreProductType product) {
    // Returning true reports the goods as given, which lets the manager book and complete the
    // transaction. The function looks the profile up when it runs and captures nothing, so it does
    // not depend on the fixture or on an earlier run's pointer.
    IAPManager::SetProductGrant(product, [](const StorePurchase&) {
      PlayerDataManager::Instance()->IncreaseCoin(kCoinsOfTheGrant);
      return true;
    });
  }

  // Buys with actions that count what they were told.
  bool Buy(StoreProductType product) {
    // The result tells only whether the purchase was started. What became of it arrives in the two
    // vectors in later frames, so callers step the engine before they check.
    return iap->BuyProduct(
        product, [this](const StorePurchase& p) { successes.push_back(p); },
        [this](StorePurchaseFailure reason) { failures.push_back(reason); });
  }

  // Both lists grow over a whole test, so a test with several purchases clears them or counts on
  // from before.
  std::vector<StorePurchase> successes;
  std::vector<StorePurchaseFailure> failures;
};

TEST_F(PurchaseTest, NothingIsBoughtBeforeTheStoreAnswersItsStartAndAStartThatHangsCanBeStartedAgain) {
  LocalStore::ScriptInitialize(LocalStore::InitAnswer::Hang);
  iap = engine::GameObject::CreateIn("IAPManager", engine::SceneManager::Persistent())->AddComponent<IAPManager>();
  // 800 frames without an answer must neither finish the start nor mark it as initialized.
  engine::Engine::StepFrames(16 * 50);
  EXPECT_TRUE(iap->Initializing);
  EXPECT_FALSE(iap->IsStoreInitialized);
  EXPECT_FALSE(Buy(StoreProductType::Coin1));
  // A refused purchase leaves no trace: no product selected and neither action kept, so a later
  // delivery cannot run the actions of a purchase that never began.
  EXPECT_EQ(iap->m_SelectedItemIndex, -1);
  EXPECT_FALSE(iap->actionPurchaseSuccess);
  EXPECT_FALSE(iap->actionPurchaseFail);
  EXPECT_EQ(iap->GetProductPrice(0), "");
  EXPECT_FALSE(iap->AvailableToPurchaseProduct(0));

  // The coin button's wait starts it again; this time it answers.
  iap->Initialize();
  // The second Initialize is called while Initializing is still set from the start that hung, so
  // that flag must not block a new attempt.
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(iap->Initializing);
  EXPECT_TRUE(iap->IsStoreInitialized);
  EXPECT_EQ(iap->GetProductPrice(0), "$5.99");
  EXPECT_TRUE(iap->AvailableToPurchaseProduct(0));
  EXPECT_TRUE(Buy(StoreProductType::Coin1));
}

TEST_F(PurchaseTest, AStartThatFailsLeavesTheFailedFlagAndBuysNothing) {
  LocalStore::ScriptInitialize(LocalStore::InitAnswer::Fail);
  StartStore();
  // Unlike a start that hangs, a failed one clears Initializing and is recognised by its own flag.
  EXPECT_FALSE(iap->Initializing);
  EXPECT_FALSE(iap->IsStoreInitialized);
  EXPECT_TRUE(iap->IsStoreInitFailed);
  EXPECT_FALSE(Buy(StoreProductType::Coin1));
}

TEST_F(PurchaseTest, WithoutAStoreKeyInTheSettingsPurchasesAreOffAndTheLogSaysSoWithoutAValue) {
  dir.Write("settings.json", R"({"GameServerURL": "http://127.0.0.1:1/"})");
  // The settings must be in place before StartStore, since the key is looked for during the start.
  // The log catcher is also created first, so that it hears the message.
  GameSettingsFile::SetPath((dir.Path() / "settings.json").string());
  nettest::LogCatcher log;
  StartStore();
  EXPECT_TRUE(iap->IsStoreInitFailed);
  EXPECT_FALSE(iap->Initializing);
  EXPECT_FALSE(Buy(StoreProductType::Coin1));
  // The reachability bridge starts it again when the network comes back: said once.
  iap->Initialize();
  EXPECT_TRUE(iap->IsStoreInitFailed);
  // Two starts have failed by now, yet the line may appear just once.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("no GooglePlayPublicKey in the settings; purchases are off") != std::string::npos; }),
            1);
}

TEST_F(PurchaseTest, ASuccessRunsThePopupsActionFirstThenAddsTheListPriceOnceAndCompletesTheTransaction) {
  const struct {
    StoreProductType product;
    float dollars;
  } cases[] = {{StoreProductType::Coin1, 5.99f},
               {StoreProductType::Halloween_package_1, 19.99f},
               {StoreProductType::Halloween_package_2, 2.99f}};
  StartStore();
  float total = 0;
  std::vector<int32_t> stack;
  for (const auto& c : cases) {
    SCOPED_TRACE(IAPManager::productIds[static_cast<size_t>(c.product)]);
    // A value other than zero, so that the check for 0 at the end of the loop proves a reset by
    // this purchase and not by the one before.
    AdNetworkManager::GameClearedCountForAD = 4;
    LocalStore::ScriptPurchase(Answer::Succeed);
    std::vector<float> totalsSeenByTheAction;
    // The action notes the dollar total it finds. It has to be the sum before this purchase: 0,
    // then 5.99, then 25.98. That shows the price is added only after the popup's action has run.
    ASSERT_TRUE(iap->BuyProduct(
        c.product, [&](const StorePurchase&) { totalsSeenByTheAction.push_back(profile->PayTotalDollar); },
        [](StorePurchaseFailure) { ADD_FAILURE() << "no failure"; }));
    // BuyProduct only starts the purchase. Even a scripted success arrives in a later frame, so
    // the purchase is pending here and finished after the steps.
    EXPECT_TRUE(iap->IsPurchasePending());
    engine::Engine::StepFrames(3);
    EXPECT_EQ(totalsSeenByTheAction, std::vector<float>{total});
    total += c.dollars;
    // The stack holds the products' enumerator values in the order they were bought, and it grows
    // across the three purchases.
    stack.push_back(static_cast<int32_t>(c.product));
    EXPECT_FLOAT_EQ(profile->PayTotalDollar, total);
    EXPECT_EQ(CurrentLevelCache::IAPProductStack, stack);
    EXPECT_FALSE(iap->IsPurchasePending());
    EXPECT_TRUE(LocalStore::PendingTransactions().empty());
    EXPECT_EQ(AdNetworkManager::GameClearedCountForAD, 0) << "the advert pacing starts again";
  }
  EXPECT_EQ(IAPManager::ConsumedTransactionIds().size(), 3u);
}

TEST_F(PurchaseTest, ATransactionDeliveredTwiceGrantsOnceAndItsReceiptIsNeverLogged) {
  StartStore();
  nettest::LogCatcher log;
  LocalStore::ScriptPurchase(Answer::SucceedTwice);
  ASSERT_TRUE(Buy(StoreProductType::Coin2));
  engine::Engine::StepFrames(4);
  ASSERT_EQ(successes.size(), 1u);
  // One price of 12.99, not 25.98, and a single entry on the stack: the second delivery of the
  // same transaction adds to neither.
  EXPECT_FLOAT_EQ(profile->PayTotalDollar, 12.99f);
  EXPECT_EQ(CurrentLevelCache::IAPProductStack, std::vector<int32_t>{1});
  // The repeated delivery has to be completed too, although it grants nothing; otherwise it would
  // stay pending with the store.
  EXPECT_TRUE(LocalStore::PendingTransactions().empty());
  EXPECT_TRUE(log.Contains("was booked before; completed without a grant"));
  // The receipt must not be empty, or the search of the log below would prove nothing.
  ASSERT_FALSE(successes[0].receipt.empty());
  EXPECT_FALSE(log.Contains(successes[0].receipt));
}

TEST_F(PurchaseTest, ABookedPurchaseReachesTheAttributionSdkOnceWithItsListPrice) {
  GameWiring::Install();  // the attribution reporter's hook
  StartStore();
  // Delivering twice makes the count of one below meaningful: the report is tied to the booking,
  // not to the delivery.
  LocalStore::ScriptPurchase(Answer::SucceedTwice);
  ASSERT_TRUE(Buy(StoreProductType::Coin2));
  engine::Engine::StepFrames(4);
  ASSERT_EQ(successes.size(), 1u);
  std::vector<platform::AttributionCall> purchases;
  for (const auto& call : platform::AttributionSdk::Recorder()->Calls())
    if (call.kind == platform::AttributionCall::Kind::InAppPurchase) purchases.push_back(call);
  ASSERT_EQ(purchases.size(), 1u);
  const std::string id = IAPManager::productIds[static_cast<size_t>(StoreProductType::Coin2)];
  EXPECT_EQ(purchases[0].name, id);
  EXPECT_FALSE(purchases[0].restored);
  EXPECT_EQ(purchases[0].attributes.at("sng_currency"), "USD");
  EXPECT_EQ(purchases[0].attributes.at("sng_revenue"), "12.99");
  EXPECT_EQ(purchases[0].attributes.at("sng_quantity"), "1");
  EXPECT_EQ(purchases[0].attributes.at("sng_content_id"), id);
  EXPECT_FALSE(purchases[0].attributes.at("sng_description").empty()) << "the listed title";
}

TEST_F(PurchaseTest, BuyingByStoreIdBuysThatProductAndAnIdOutsideTheTableBuysNothing) {
  StartStore();
  EXPECT_FALSE(iap->BuyProduct("no_such_product", {}, {}));
  EXPECT_FALSE(iap->IsPurchasePending());
  // The refused id leaves the selection as it was. Only the accepted purchase further down moves
  // it.
  EXPECT_EQ(iap->m_SelectedItemIndex, 0) << "the start's first listed product";
  LocalStore::ScriptPurchase(Answer::Succeed);
  ASSERT_TRUE(iap->BuyProduct(
      "qel_halloween_package_2", [this](const StorePurchase& p) { successes.push_back(p); }, {}));
  EXPECT_EQ(iap->m_SelectedItemIndex, static_cast<int>(StoreProductType::Halloween_package_2));
  engine::Engine::StepFrames(3);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].productId, "qel_halloween_package_2");
  EXPECT_FLOAT_EQ(profile->PayTotalDollar, 2.99f);
}

TEST_F(PurchaseTest, AStoreThatLostItsFileNeverRepeatsTheIdOfATransactionBookedBefore) {
  StartStore();
  for (int purchase = 0; purchase < 2; ++purchase) {
    SCOPED_TRACE(purchase);
    LocalStore::ScriptPurchase(Answer::Succeed);
    ASSERT_TRUE(Buy(StoreProductType::Coin1));
    engine::Engine::StepFrames(3);
    ASSERT_EQ(successes.size(), static_cast<size_t>(purchase + 1)) << "the payment was granted";
    // Without its file and its class state the store has forgotten which ids it gave out, while
    // the profile still holds the booked ones. A repeated id would be taken for a transaction
    // booked before and completed without a grant, and the size check in the second round would
    // fail although the player had paid.
    std::filesystem::remove(dir.Path() / LocalStore::kPendingFile);
    LocalStore::ResetClassState();
    iap->Initialize();
    engine::Engine::StepFrames(2);
  }
  EXPECT_NE(successes[0].transactionId, successes[1].transactionId);
  EXPECT_FLOAT_EQ(profile->PayTotalDollar, 2 * 5.99f);
}

TEST_F(PurchaseTest, CancelAndFailureReachOnlyTheFailActionAndEndThePendingPurchase) {
  const struct {
    Answer answer;
    StorePurchaseFailure reason;
  } cases[] = {{Answer::Cancel, StorePurchaseFailure::UserCancelled},
               {Answer::Fail, StorePurchaseFailure::PaymentDeclined}};
  StartStore();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    // The list still holds the previous case's reason, and the comparison below expects exactly
    // one.
    failures.clear();
    LocalStore::ScriptPurchase(c.answer);
    ASSERT_TRUE(Buy(StoreProductType::Coin1));
    engine::Engine::StepFrames(3);
    EXPECT_EQ(failures, std::vector<StorePurchaseFailure>{c.reason});
    EXPECT_TRUE(successes.empty());
    EXPECT_FALSE(iap->IsPurchasePending());
  }
  // Neither outcome may touch the total, the product stack or the store's pending list.
  EXPECT_EQ(profile->PayTotalDollar, 0);
  EXPECT_TRUE(CurrentLevelCache::IAPProductStack.empty());
  EXPECT_TRUE(LocalStore::PendingTransactions().empty());
}

TEST_F(PurchaseTest, APlayerConfirmsOnTheSheetAndASecondPurchaseWaitsUntilTheFirstIsAnswered) {
  StartStore();
  // With no scripted answer the store opens its sheet and waits for a tap, which keeps the first
  // purchase open while the second one is tried.
  ASSERT_TRUE(Buy(StoreProductType::Coin1));
  engine::Engine::Step();
  engine::GameObject* sheet = LocalStore::Sheet();
  ASSERT_NE(sheet, nullptr);
  // The sheet shows the price with a blank after the sign, in the form that
  // GetPrettyLocalizedPriceString gives, while GetProductPrice returns "$5.99".
  EXPECT_EQ(LocalStore::SheetText(), "Buy Jewelstore coin 1 for $ 5.99?");
  // The sheet is up: another popup's buy is refused and keeps nothing.
  bool secondToldAnything = false;
  EXPECT_FALSE(iap->BuyProduct(
      StoreProductType::Coin5, [&](const StorePurchase&) { secondToldAnything = true; },
      [&](StorePurchaseFailure) { secondToldAnything = true; }));

  popuptest::Tap(popuptest::FindDeep(sheet, "ButtonBuy"));
  engine::Engine::StepFrames(2);
  EXPECT_EQ(LocalStore::Sheet(), nullptr);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].productId, "jewelstore_coin_1_qel");
  // The refused call must not replace the first purchase's actions: the tap on the sheet reached
  // the first popup's success action and neither of the second's.
  EXPECT_FALSE(secondToldAnything);
  EXPECT_EQ(CurrentLevelCache::IAPProductStack, std::vector<int32_t>{0});

  // Cancel on the sheet is the player's cancel.
  ASSERT_TRUE(Buy(StoreProductType::Coin5));
  engine::Engine::Step();
  ASSERT_NE(LocalStore::Sheet(), nullptr);
  popuptest::Tap(popuptest::FindDeep(LocalStore::Sheet(), "ButtonCancel"));
  engine::Engine::Step();
  EXPECT_EQ(failures, std::vector<StorePurchaseFailure>{StorePurchaseFailure::UserCancelled});
  EXPECT_EQ(successes.size(), 1u);
}

TEST_F(PurchaseTest, AnUnaskedDeliveryIsGrantedByItsProductOrWaitsWithTheStoreForTheNextStart) {
  // The delivery is queued before the store starts, so the start itself brings it, with no
  // purchase of this run behind it.
  const std::string transaction = LocalStore::AddUnaskedDelivery("jewelstore_coin_2_qel");
  StartStore();
  // Nothing grants coin row 2 yet: it stays with the store, nothing changes.
  EXPECT_EQ(profile->Coin(), 0);
  EXPECT_EQ(profile->PayTotalDollar, 0);
  ASSERT_EQ(LocalStore::PendingTransactions().size(), 1u);
  EXPECT_EQ(LocalStore::PendingTransactions()[0].transactionId, transaction);

  // A purchase of another product under way does not take it for its own.
  GrantCoinsOutsideThePopup(StoreProductType::Coin2);
  // The hanging purchase of Coin1 leaves its actions with the manager while the transaction for
  // Coin2 arrives. The two must be told apart by product, or the Coin1 action would run for goods
  // it did not sell.
  LocalStore::ScriptPurchase(Answer::Hang);
  ASSERT_TRUE(Buy(StoreProductType::Coin1));
  LocalStore::ResetClassState();  // the next start, as a new process
  iap->Initialize();
  engine::Engine::StepFrames(2);
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(profile->Coin(), kCoinsOfTheGrant);
  EXPECT_FLOAT_EQ(profile->PayTotalDollar, 12.99f);
  EXPECT_EQ(profile->PayCount, 1);  // a payer from here on: no starter pack, no forced adverts
  EXPECT_TRUE(LocalStore::PendingTransactions().empty());
  // Only the delivered transaction is booked. The Coin1 purchase that hung was never paid and
  // leaves no id.
  EXPECT_EQ(IAPManager::ConsumedTransactionIds(), std::vector<std::string>{transaction});
}

TEST_F(PurchaseTest, APurchaseWhosePopupWentIsGrantedByItsProduct) {
  StartStore();
  GrantCoinsOutsideThePopup(StoreProductType::Coin1);
  ASSERT_TRUE(Buy(StoreProductType::Coin1));
  engine::Engine::Step();
  ASSERT_NE(LocalStore::Sheet(), nullptr);
  // The popup lets go of its actions while the sheet is still open, naming the purchase by its
  // serial. The payment that follows then has no action to run and falls back on the grant
  // registered for the product.
  iap->ForgetPurchaseActions(iap->PurchaseSerial());
  popuptest::Tap(popuptest::FindDeep(LocalStore::Sheet(), "ButtonBuy"));
  engine::Engine::Step();
  // The popup's own action must not run as well, or the goods would be given twice.
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(profile->Coin(), kCoinsOfTheGrant);
  EXPECT_FLOAT_EQ(profile->PayTotalDollar, 5.99f);
  EXPECT_EQ(profile->PayCount, 1);
  EXPECT_TRUE(LocalStore::PendingTransactions().empty());
}

// The payment is the store's from the moment it is taken; the goods and the
// booking reach the profile in one write. A kill after any write, then a new
// start, leaves the player paid and granted once, or neither.
TEST_F(PurchaseTest, AKillAtAnyWriteBetweenPaymentAndGoodsLosesNeitherAndGrantsNothingTwice) {
  StartStore();
  // Recording begins after the start, so write 0 is the state just before the purchase, and the
  // writes of the start are not counted.
  killtest::StoreWrites writes(dir.Path());
  LocalStore::ScriptPurchase(Answer::Succeed);
  ASSERT_TRUE(iap->BuyProduct(
      StoreProductType::Coin1,
      [](const StorePurchase&) {
        PlayerDataManager* p = PlayerDataManager::Instance();
        p->IncreaseCoin(kCoinsOfTheGrant);
        p->PayCount += 1;
        // The action saves on its own account, as popups do, yet only three writes are expected
        // below. This save must therefore join the one write that also holds the booking; a
        // separate write would open a gap in which goods exist without their booked id.
        p->SavePayInfo();
      },
      {}));
  engine::Engine::StepFrames(3);
  // Recording ends before the restarts below, whose own writes must not join the sequence being
  // replayed.
  writes.Stop();
  ASSERT_EQ(profile->Coin(), kCoinsOfTheGrant);
  // The payment, the one write of goods and booking, the completion.
  ASSERT_EQ(writes.Count(), 3u);
  // After write 1 the payment is known but nothing is granted, so the restart has to grant it.
  // After write 2 the goods and the id are saved but the transaction is still pending, so the
  // restart completes it without a second grant. After write 3 nothing is left to do.
  for (size_t k = 0; k <= writes.Count(); ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k));
    writes.LeaveAsAfter(k);
    StartAgainFromTheDisk();
    EXPECT_TRUE(LocalStore::PendingTransactions().empty());
    engine::Prefs::ResetForTests();  // what the disk holds now
    // Read from the stored key and not from the profile object, so that a grant held only in
    // memory would not count.
    const int32_t coins = engine::Prefs::GetInt(PlayerDataManager::KEY_COIN);
    if (k == 0) {
      EXPECT_EQ(coins, 0) << "nothing was paid yet";
      EXPECT_TRUE(IAPManager::ConsumedTransactionIds().empty());
    } else {
      EXPECT_EQ(coins, kCoinsOfTheGrant);
      EXPECT_EQ(IAPManager::ConsumedTransactionIds().size(), 1u);
    }
  }
}

TEST_F(PurchaseTest, APurchaseThatCouldNotBeSavedStaysWithTheStoreAndTheNextStartGrantsItOnce) {
  StartStore();
  // 8192 characters are twice the limit of 4096 bytes, so the later save of the profile is bound
  // to fail. The padding is saved now, while there is no limit yet.
  engine::Prefs::SetString("Padding", std::string(8192, 'x'));  // the profile file outgrows the limit below
  ASSERT_TRUE(engine::Prefs::Save());
  LocalStore::ScriptPurchase(Answer::Succeed);
  ASSERT_TRUE(iap->BuyProduct(
      StoreProductType::Coin1, [](const StorePurchase&) { PlayerDataManager::Instance()->IncreaseCoin(kCoinsOfTheGrant); },
      {}));
  {
    // A file size limit fails the profile's write, as a full disk does; the store's small file still fits.
    storetest::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Ok());
    tests::ExpectErrorLog logged("prefs: save failed");
    // The limit covers only these frames. It ends with the block, so the next start can save
    // again.
    engine::Engine::StepFrames(3);
  }
  EXPECT_EQ(profile->Coin(), kCoinsOfTheGrant) << "granted in memory";
  // A transaction may be completed only after the goods are saved. Completing it here would lose
  // them, since the coins exist only in memory and the store would not deliver again.
  ASSERT_EQ(LocalStore::PendingTransactions().size(), 1u) << "not completed";

  StartAgainFromTheDisk();
  // The restart drops the unsaved 100 coins and the pending transaction grants them anew, so the
  // player ends with 100, not 0 or 200.
  EXPECT_EQ(profile->Coin(), kCoinsOfTheGrant);
  EXPECT_TRUE(LocalStore::PendingTransactions().empty());
}

// One character is not one byte: in UTF-8 the pound sign takes two bytes and the won sign three,
// yet both get the blank. "US$5" has three characters before the digit and stays as it is, and so
// does a sign with no digit after it.
TEST(PriceText, ASignOfOneCharacterRightBeforeADigitGetsOneBlank) {
  const struct {
    const char* shown;
    const char* pretty;
  } cases[] = {
      {"$5.99", "$ 5.99"}, {"£4.49", "£ 4.49"}, {"₩6500", "₩ 6500"}, {"5.99", "5.99"},
      {"US$5", "US$5"},    {"$", "$"},           {"", ""},            {"€", "€"},
  };
  for (const auto& c : cases) EXPECT_EQ(IAPManager::GetPrettyLocalizedPriceString(c.shown), c.pretty) << c.shown;
}

}  // namespace
