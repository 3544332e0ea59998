// The steps a selling popup follows around one purchase: the funnel events,
// the veil, the goods, the pay count and the one-time double-coin offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/StoreLocal.h"
#include "services/BuyingPopupSteps.h"
#include "services/IAPManager.h"
#include "support/AppEventLog.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"

namespace {

using platform::LocalStore;
using Answer = LocalStore::PurchaseAnswer;

// Runs the steps against the local store, whose answer a test either scripts before pressing buy
// or gives by tapping the store's sheet. The manager lives in the persistent scene and needs
// frames to bring the store up; if it isn't ready, the fatal assertion in SetUp keeps the test
// body from running.
class BuyingPopupStepsTest : public ProfilePopupTest {
 protected:
  void SetUp() override {
    ProfilePopupTest::SetUp();
    iap = engine::GameObject::CreateIn("IAPManager", engine::SceneManager::Persistent())->AddComponent<IAPManager>();
    engine::Engine::StepFrames(2);
    ASSERT_TRUE(iap->IsStoreInitialized);
  }

  // A coin row: 300 coins for the first coin product; its finish opens a popup.
  BuyingPopupSale CoinRow() {
    // The double-shop flags keep their defaults here. The first test relies on that, since it
    // expects a first purchase of this row to open the offer.
    BuyingPopupSale sale;
    sale.product = StoreProductType::Coin1;
    sale.listIndexByPosition = 1;
    sale.grantGoods = [] {
      PlayerDataManager::Instance()->IncreaseCoin(300);
      return 300;
    };
    sale.finish = [] { PopupManager::Instance()->Open(PopupType::PopupCommonInfo); };
    return sale;
  }

  // The names of the purchase events sent since the last clear.
  static std::vector<std::string> Sent() {
    // Nothing is filtered out and the send order is kept, so comparing the whole list also catches
    // an extra, repeated or misplaced event.
    std::vector<std::string> names;
    for (const tests::AppEvent& e : tests::AppEvents()) names.push_back(e.name);
    return names;
  }

  IAPManager* iap = nullptr;
};

TEST_F(BuyingPopupStepsTest, ASuccessGrantsTheGoodsCountsThePaymentReportsItAndRunsThePopupsFinish) {
  BuyingPopupSteps steps;
  // Cleared before Shown, because showing the popup sends the first event of the expected list.
  tests::ClearAppEvents();
  steps.Shown(PurchaseTypeOfPopup::Regual_Coin_Store);
  LocalStore::ScriptPurchase(Answer::Succeed);
  ASSERT_TRUE(steps.PressBuy(CoinRow()));
  EXPECT_TRUE(ui->IsModalLoading);
  engine::Engine::StepFrames(3);

  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_EQ(profile->Coin(), 300);
  EXPECT_EQ(profile->PayCount, 1);
  EXPECT_FLOAT_EQ(profile->PayTotalDollar, 5.99f);
  EXPECT_TRUE(profile->EnabledDoubleShopCoin) << "the first purchase opens the double-coin shop";
  EXPECT_EQ(steps.purchaseReachedStep, PurchaseReachedStep::Purchased);
  ASSERT_TRUE(steps.purchaseEvent);
  EXPECT_EQ(steps.purchaseEvent->productId, "jewelstore_coin_1_qel");
  EXPECT_NE(popuptest::Find(PopupType::PopupCommonInfo), nullptr);
  const std::vector<std::string> expected = {
      "PURCHASE_FUNNEL_POPUP_SHOWN_M_1", "PURCHASE_FUNNEL_BUTTON_CLICKED_M_1", "COIN_PURCHASED_M", "PURCHASES_M",
      "COIN_EARNED_M", "FIRST_TIME_PURCHASE_M", "PURCHASE_FUNNEL_CONFIRMED_M_1", "PURCHASE_FUNNEL_CONVERSION_RATE_M_1"};
  // This must be fatal: the checks below index events 2, 3 and 7 and rely on both the length and
  // the order.
  ASSERT_EQ(Sent(), expected);
  const auto& events = tests::AppEvents();
  EXPECT_EQ(tests::Param(events[2], "HOW_MANY_COINS"), "300");
  EXPECT_EQ(tests::Param(events[2], "IS_FIRST_TIME_PURCHASE"), "YES");
  EXPECT_EQ(tests::Param(events[3], "POSITION_IN_THE_LIST"), "1");
  EXPECT_EQ(tests::Param(events[7], "PURCHASE_STEP_REACHED"), "3. Purchased");
  EXPECT_EQ(events[7].valueToSum, 1.0f);

  // Closing after the purchase reports nothing more.
  tests::ClearAppEvents();
  // The conversion event already went out with the purchase, so closing must not send it again.
  steps.Closed();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BuyingPopupStepsTest, TheDoubleCoinOfferOpensWithTheFirstPurchaseOfASaleThatOpensItAndEndsInItsOwnShop) {
  // The offer opens when the profile had no earlier payment and the sale opens it, and a sale that
  // closes it ends it even if opens is also set, as in the last row. The first-time event depends
  // on paidBefore being 0 alone, so row two sends it although no offer opens.
  const struct {
    const char* name;
    int32_t paidBefore;
    bool offerBefore, opens, closes;
    bool offerAfter, firstTimeEvent;
  } cases[] = {
      {"first purchase", 0, false, true, false, true, true},
      {"first purchase of a sale that opens no offer", 0, false, false, false, false, true},
      {"second purchase", 1, false, true, false, false, false},
      {"purchase in the double-coin shop", 1, true, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile outlives each pass, so both fields are set anew; otherwise the payment counted
    // in one row would spoil the next.
    profile->PayCount = c.paidBefore;
    profile->EnabledDoubleShopCoin = c.offerBefore;
    BuyingPopupSteps steps;
    steps.Shown(PurchaseTypeOfPopup::Regual_Coin_Store);
    BuyingPopupSale sale = CoinRow();
    sale.opensDoubleShop = c.opens;
    sale.closesDoubleShop = c.closes;
    // A sale may have no finish: the purchase still completes and is counted.
    sale.finish = nullptr;
    tests::ClearAppEvents();
    LocalStore::ScriptPurchase(Answer::Succeed);
    ASSERT_TRUE(steps.PressBuy(sale));
    engine::Engine::StepFrames(3);
    EXPECT_EQ(profile->PayCount, c.paidBefore + 1);
    EXPECT_EQ(profile->EnabledDoubleShopCoin, c.offerAfter);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "FIRST_TIME_PURCHASE_M"), c.firstTimeEvent ? 1 : 0);
  }
}

TEST_F(BuyingPopupStepsTest, ACancelKeepsTheClickedStepAndAFailureOpensThePurchaseFailedPopup) {
  BuyingPopupSteps steps;
  steps.Shown(PurchaseTypeOfPopup::Starter_Pack_Popup);
  tests::ClearAppEvents();
  LocalStore::ScriptPurchase(Answer::Fail);
  ASSERT_TRUE(steps.PressBuy(CoinRow()));
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(ui->IsModalLoading);
  EXPECT_NE(popuptest::Find(PopupType::PopupInAppPurchaseFailed), nullptr);
  // A failure puts the reached step back to the opened popup, while the cancel below leaves it at
  // the click.
  EXPECT_EQ(steps.purchaseReachedStep, PurchaseReachedStep::PopupOpened);
  // The failure popup has to go first, or the check after the cancel would find this one.
  PopupManager::Instance()->CloseAllPopup(false);

  // The same steps object takes a second press, so a failed purchase doesn't block another try.
  LocalStore::ScriptPurchase(Answer::Cancel);
  ASSERT_TRUE(steps.PressBuy(CoinRow()));
  engine::Engine::StepFrames(3);
  EXPECT_EQ(popuptest::Find(PopupType::PopupInAppPurchaseFailed), nullptr);
  EXPECT_EQ(steps.purchaseReachedStep, PurchaseReachedStep::ClickedPurchaseButton);
  EXPECT_EQ(profile->Coin(), 0);
  EXPECT_EQ(profile->PayCount, 0);

  tests::ClearAppEvents();
  steps.Closed();
  // With no purchase made, the conversion event waits for the close. It names the furthest step
  // kept, here the click, and carries 0 where a completed purchase carries 1.
  ASSERT_EQ(Sent(), std::vector<std::string>{"PURCHASE_FUNNEL_CONVERSION_RATE_M_1"});
  EXPECT_EQ(tests::Param(tests::AppEvents()[0], "PURCHASE_STEP_REACHED"), "2. ClickedPurchaseButton");
  EXPECT_EQ(tests::AppEvents()[0].valueToSum, 0.0f);
}

TEST_F(BuyingPopupStepsTest, APopupGoneWhileItsPurchaseIsPendingIsToldNothingAndThePaymentIsGrantedByItsProduct) {
  int granted = 0;
  // This grant is registered for the product, not for a popup, and adds no coins. The counter and
  // the coin total therefore tell which of the two grants ran.
  IAPManager::SetProductGrant(StoreProductType::Coin1, [&](const platform::StorePurchase&) {
    granted += 1;
    return true;
  });
  // Held by pointer so that the test can destroy the steps while the purchase is still open.
  auto steps = std::make_unique<BuyingPopupSteps>();
  steps->Shown(PurchaseTypeOfPopup::Regual_Coin_Store);
  ASSERT_TRUE(steps->PressBuy(CoinRow()));
  // No answer is scripted here, so the store puts up its sheet and the purchase stays pending
  // until the tap.
  engine::Engine::Step();
  ASSERT_NE(LocalStore::Sheet(), nullptr);
  steps.reset();
  popuptest::Tap(popuptest::FindDeep(LocalStore::Sheet(), "ButtonBuy"));
  engine::Engine::Step();
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(profile->Coin(), 0) << "the popup's own grant did not run";
  // The payment must also be settled: once the product's grant returns true, no transaction is
  // left waiting.
  EXPECT_TRUE(LocalStore::PendingTransactions().empty());
}

}  // namespace
