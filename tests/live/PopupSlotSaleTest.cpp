// The Halloween sale through taps on its view and the stand-in store: the
// payer's and the non-payer's versions, the sale flag, the close action the
// coin-shortage routing gives it, and a package delivered with no sale
// waiting.
#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "live/CommonServerDataTable.h"
#include "live/HalloweenRecords.h"
#include "live/PopupSlotSale.h"
#include "net/PacketDataSpecEvent.h"
#include "platform/StoreLocal.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "services/AppEventCommonParameters.h"
#include "support/AppEventLog.h"
#include "support/EventRows.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"

namespace {

// Each test puts the profile and the Halloween record into a known state, opens the sale directly
// or through the coin-shop routing, presses its buttons and reads back coins, booster stocks,
// flags and the current popup. The store is scripted, so its answer has to be set before the press
// that asks for it, and results are read only after frames have been stepped by hand. Profile,
// record and preferences outlive a loop round, so rounds restore what they depend on and close all
// popups at their end.
class PopupSlotSaleTest : public ProfilePopupTest {
 protected:
  void SetUp() override {
    ProfilePopupTest::SetUp();
    // October 25 lies inside the window of the event row loaded next, which runs from October 20
    // to November 1.
    engine::Clock::SetFixed(engine::DateTime(2026, 10, 25, 15, 0, 0, engine::DateTimeKind::Utc));
    CommonServerDataTable::Instance()->LoadTableSpecSeasonEvent({eventtest::HalloweenRow()});
    // The profile started before this: its record joins as the wiring adds it.
    profile->commonUserLocalData->listSDatas.push_back(std::make_unique<UserLocalHalloweenTime>());
    // The answer is scripted before Initialize asks for it, and the frames after it give it time
    // to arrive.
    platform::LocalStore::ScriptInitialize(platform::LocalStore::InitAnswer::Succeed);
    IAPManager::Instance()->Initialize();
    engine::Engine::StepFrames(3);
    profile->CurrentLevelNo = 12;
    // The base of the coin checks below: a 25-coin package must end at 35.
    profile->SetCoin(10);
  }

  // Gives null when the sale is not open. It passes no close action, so a test of what follows the
  // close has to come through the routing instead.
  PopupSlotSale* Open() {
    popups->Open(PopupType::PopupSlotSale, true, {}, {}, {}, false, false, false, false, false, true);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return dynamic_cast<PopupSlotSale*>(popuptest::Find(PopupType::PopupSlotSale));
  }
  // Buys as a player does: the buy button, then the store's answer and the coin flight.
  void Buy(platform::LocalStore::PurchaseAnswer answer) {
    platform::LocalStore::ScriptPurchase(answer);
    // A failed ASSERT leaves only this helper, not the calling test, and needs a void return type,
    // so Buy reports nothing back.
    ASSERT_TRUE(popuptest::Press(PopupType::PopupSlotSale, "ButtonBuy"));
    // Lets the store's answer land and the coins take off; a wait started earlier could see no
    // flight yet and end at once.
    engine::Engine::StepFrames(3);
    engine::Engine::StepUntil([this] { return ui->CoinFlightsRunning() == 0; }, 400);
    engine::Engine::Step();
  }
  int32_t Stock(BoosterType type) const { return profile->BoosterCount[static_cast<size_t>(type)]; }
};

}  // namespace

// PayCount alone picks the version: zero shows the non-payer's goods, three the payer's.
TEST_F(PopupSlotSaleTest, EachVersionShowsAndGrantsItsOwnGoodsAndOnlyAPayerEndsTheSale) {
  const struct {
    const char* name;
    int32_t payCount;
    std::string saleOff, price, reference;
    // bombs is the count of HBomb and of VBomb each, and preBombs that of PreHBomb and of
    // PreSimpleBomb each.
    int32_t coins, hammers, candyPacks, bombs, preBombs;
    float dollars;
    bool saleAfter;
  } cases[] = {
      {"never paid", 0, "40% off", "$ 2.99", "$ 5.99", 25, 1, 0, 0, 1, 2.99f, true},
      {"paid before", 3, "67% off", "$ 19.99", "$ 69.99", 250, 3, 3, 3, 0, 19.99f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row's purchase raises PayCount to 1 and turns the double coin shop on, so both are
    // set anew for the second row.
    profile->PayCount = c.payCount;
    profile->PayTotalDollar = 0;
    profile->EnabledDoubleShopCoin = false;
    profile->SetCoin(10);
    for (auto& stock : profile->BoosterCount) stock = 0;
    UserLocalHalloweenTime* user = HalloweenUser();
    ASSERT_NE(user, nullptr);
    user->IsSpecialShop = true;
    PopupSlotSale* sale = Open();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->objPay->ActiveSelf(), c.payCount != 0);
    EXPECT_EQ(sale->objNonPay->ActiveSelf(), c.payCount == 0);
    EXPECT_EQ(sale->textsaleOff->text, c.saleOff);
    EXPECT_EQ(sale->textPrice->text, c.price);
    EXPECT_EQ(sale->textOrigionPrice->text, c.reference);
    EXPECT_EQ(sale->textRewardCoin->text, std::to_string(c.coins));

    // Drops the reports of the previous round, since the search below takes the first purchase it
    // meets.
    tests::ClearAppEvents();
    Buy(platform::LocalStore::PurchaseAnswer::Succeed);
    EXPECT_EQ(profile->Coin(), 10 + c.coins);
    // The sale names its own place in the purchase report.
    const auto bought = std::find_if(tests::AppEvents().begin(), tests::AppEvents().end(),
                                     [](const tests::AppEvent& e) { return e.name == "COIN_PURCHASED_M"; });
    ASSERT_NE(bought, tests::AppEvents().end());
    EXPECT_EQ(tests::Param(*bought, "WHERE"), AppEventCommonParameters::GetCoinCategroyString(CoinCategory::Halloween_Slot));
    EXPECT_EQ(tests::Param(*bought, "HOW_MANY_COINS"), std::to_string(c.coins));
    EXPECT_EQ(Stock(BoosterType::Hammer), c.hammers);
    EXPECT_EQ(Stock(BoosterType::CandyPack), c.candyPacks);
    EXPECT_EQ(Stock(BoosterType::HBomb), c.bombs);
    EXPECT_EQ(Stock(BoosterType::VBomb), c.bombs);
    EXPECT_EQ(Stock(BoosterType::PreHBomb), c.preBombs);
    EXPECT_EQ(Stock(BoosterType::PreSimpleBomb), c.preBombs);
    EXPECT_FLOAT_EQ(profile->PayTotalDollar, c.dollars);
    EXPECT_EQ(profile->PayCount, c.payCount + 1);
    // Only a first purchase turns the double shop on: PayCount going from 0 to 1 does, from 3 to 4
    // does not.
    EXPECT_EQ(profile->EnabledDoubleShopCoin, c.payCount == 0);
    // The flag as a restart reads it.
    EXPECT_EQ(user->IsSpecialShop, c.saleAfter);
    // With the memory dropped, the new record reads its flag from the file, so a change made only
    // to the live object would show here.
    engine::Prefs::ResetForTests();
    EXPECT_EQ(UserLocalHalloweenTime().IsSpecialShop, c.saleAfter);
    // The sale closes once its coins have flown in.
    EXPECT_EQ(popuptest::Find(PopupType::PopupSlotSale), nullptr);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

// The sale is offered only while the event and the sale flag are both on; the last two rows switch
// off one each.
TEST_F(PopupSlotSaleTest, TheRoutingOffersTheRunningSaleAndItsCloseOpensTheCoinShopBoughtOrNot) {
  const struct {
    const char* name;
    bool eventOn, saleFlag, buy;
    // afterClose is compared only in rows that start with the sale; the others leave the loop
    // early.
    PopupType first, afterClose;
  } cases[] = {
      {"closed unbought", true, true, false, PopupType::PopupSlotSale, PopupType::PopupShopCoin},
      {"bought", true, true, true, PopupType::PopupSlotSale, PopupType::PopupCoinDoubleShop},
      {"the sale flag off", true, false, false, PopupType::PopupShopCoin, PopupType::PopupNone},
      {"the event off", false, true, false, PopupType::PopupShopCoin, PopupType::PopupNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A first purchase enables the double shop, which is why the bought row ends there and the
    // unbought one in the plain coin shop.
    profile->PayCount = 0;
    profile->EnabledDoubleShopCoin = false;
    UserLocalHalloweenTime* user = HalloweenUser();
    user->IsSpecialShop = c.saleFlag;
    user->SetEventOn(c.eventOn);
    // Enters as a coin shortage does, so that the sale gets the routing's close action.
    popups->OpenPopupShopCoin();
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(popups->CurrentPopupType, c.first);
    if (c.first != PopupType::PopupSlotSale) {
      popups->CloseAllPopup(false);
      engine::Engine::Step();
      continue;
    }
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::Halloween_Event);
    if (c.buy)
      Buy(platform::LocalStore::PurchaseAnswer::Succeed);
    else
      ASSERT_TRUE(popuptest::Press(PopupType::PopupSlotSale, "ButtonClose"));
    engine::Engine::StepFrames(2);
    EXPECT_EQ(popups->CurrentPopupType, c.afterClose);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupSlotSaleTest, ACancelledOrFailedPurchaseGivesNothingAndTheSaleStays) {
  using A = platform::LocalStore::PurchaseAnswer;
  for (A answer : {A::Cancel, A::Fail}) {
    SCOPED_TRACE(static_cast<int>(answer));
    HalloweenUser()->IsSpecialShop = true;
    PopupSlotSale* sale = Open();
    // Scripted here instead of through Buy, as no coins will fly.
    platform::LocalStore::ScriptPurchase(answer);
    ASSERT_TRUE(popuptest::Press(PopupType::PopupSlotSale, "ButtonBuy"));
    engine::Engine::StepFrames(3);
    EXPECT_EQ(profile->Coin(), 10);
    EXPECT_EQ(profile->PayCount, 0);
    EXPECT_TRUE(HalloweenUser()->IsSpecialShop);
    // Comparing pointers shows that the same popup stayed open, not that a new one replaced it.
    EXPECT_EQ(popuptest::Find(PopupType::PopupSlotSale), sale);
    // A failure puts its notice on top of the sale, while a cancel shows nothing.
    EXPECT_EQ(popups->CurrentPopupType,
              answer == A::Fail ? PopupType::PopupInAppPurchaseFailed : PopupType::PopupSlotSale);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupSlotSaleTest, APackageDeliveredWithNoSaleWaitingGrantsItsVersionsGoodsOnce) {
  // No sale popup is open to receive the package, so the grants have to be registered beforehand.
  PopupSlotSale::RegisterProductGrants();
  // Stocks are not zeroed here, so the checks count from what the profile already holds.
  const int32_t hammers = Stock(BoosterType::Hammer), preBombs = Stock(BoosterType::PreHBomb),
                simpleBombs = Stock(BoosterType::PreSimpleBomb);
  platform::LocalStore::AddUnaskedDelivery(
      IAPManager::productIds[static_cast<int>(StoreProductType::Halloween_package_2)]);
  // The store hands over what it keeps when it starts (again).
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    IAPManager::Instance()->Initialize();
    engine::Engine::StepFrames(3);
    // Both starts expect 35 coins: the first delivers the package, and a repeated grant would make
    // it 60 on the second.
    EXPECT_EQ(profile->Coin(), 10 + 25);
    EXPECT_EQ(Stock(BoosterType::Hammer), hammers + 1);
    EXPECT_EQ(Stock(BoosterType::PreHBomb), preBombs + 1);
    EXPECT_EQ(Stock(BoosterType::PreSimpleBomb), simpleBombs + 1);
    // A transaction still pending would be handed over again at the next start.
    EXPECT_TRUE(platform::LocalStore::PendingTransactions().empty());
  }
}
