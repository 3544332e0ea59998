// The booster packs through their views: what each shows from the pack
// table, the purchase through the store stand-in, the item store they lead
// to, and the seasonal packs of the coins-short routing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/BoosterPackType.h"
#include "data/PlayerDataManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "foundation/IRVManager.h"
#include "platform/ReachabilityMonitor.h"
#include "platform/StoreLocal.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "support/KillAtWrite.h"
#include "PackPopupFixture.h"
#include "ui/ItemsInGameStore.h"
#include "ui/PopupBoosterPack.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/UIManager.h"

namespace {

using Answer = platform::LocalStore::PurchaseAnswer;

// One row per booster pack. The price, boosters and coins texts are what the view must show, while
// the two gains are what a purchase must add to the profile. The same amount is therefore written
// twice, as "x10" and 10 for the candy pack, and both must change together when the pack table
// does.
struct BoosterCase {
  BoosterPackType pack;
  PopupType kind;
  BoosterType booster;
  std::string price, boosters, coins;
  int32_t boosterGain, coinGain;
};

// The list is built on the first call and lives until the program ends, so the reference stays
// good for each caller. The view test and the purchase test walk the same rows, and a pack added
// here is covered by both.
const std::vector<BoosterCase>& BoosterCases() {
  static const std::vector<BoosterCase> cases{
      {BoosterPackType::CandyPack, PopupType::PopupBoosterPackCandyPack, BoosterType::CandyPack, "$ 11.99", "x10",
       "x100", 10, 100},
      {BoosterPackType::Hammer, PopupType::PopupBoosterPackHammer, BoosterType::Hammer, "$ 4.99", "x5", "x30", 5, 30},
      {BoosterPackType::HBomb, PopupType::PopupBoosterPackHBomb, BoosterType::HBomb, "$ 6.99", "x6", "x40", 6, 40},
      {BoosterPackType::VBomb, PopupType::PopupBoosterPackVBomb, BoosterType::VBomb, "$ 6.99", "x6", "x40", 6, 40},
  };
  return cases;
}

class PopupBoosterPackTest : public PackPopupTest {
 protected:
  // The network the coin counter's add button asks about; it outlives the reset.
  platform::ManualReachabilityMonitor monitor;

  // Null when the item store is not open, because the cast passes a null pointer through, and also
  // when the popup found is of another class. Tests assert on it before they use the result.
  PopupInGameItemStore* Store() const {
    return dynamic_cast<PopupInGameItemStore*>(popuptest::Find(PopupType::PopupInGameItemStore));
  }
};

}  // namespace

TEST_F(PopupBoosterPackTest, APackShowsItsTableRowAndClosedUnboughtLeadsToItsBoostersStore) {
  for (const BoosterCase& c : BoosterCases()) {
    SCOPED_TRACE(BoosterPackTypeName(c.pack));
    auto* pack = OpenPopup<PopupBoosterPack>(c.kind);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->boosterPackType, c.pack);
    EXPECT_EQ(pack->textRatedPrice->text, c.price);
    EXPECT_EQ(pack->TextRewardBoosterCount->text, c.boosters);
    EXPECT_EQ(pack->TextRewardCoinCount->text, c.coins);
    EXPECT_FALSE(pack->ImageRewardBoosterType->sprite.empty());
    // Opening a pack must leave the coin category at Null.
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::Null);
    // Closing without buying is what leads on to the item store; the checks below depend on this
    // press.
    ASSERT_TRUE(popuptest::Press(c.kind, "ButtonClose"));
    EXPECT_FALSE(IsBoosterPackBought(c.pack));
    PopupInGameItemStore* store = Store();
    ASSERT_NE(store, nullptr);
    // One open popup means that the store took the place of the pack instead of being stacked over
    // it.
    EXPECT_EQ(popups->OpenedPopups().size(), 1u);
    const std::vector<PacketDataSpecItemData>& offers = PopupInGameItemStore::OffersOf(c.booster);
    // The sizes are asserted first, since the loop indexes the store's items by the position of
    // each offer.
    ASSERT_EQ(store->listItems.size(), offers.size());
    for (size_t i = 0; i < offers.size(); ++i) {
      EXPECT_EQ(store->listItems[i]->boosterType, c.booster);
      EXPECT_EQ(store->listItems[i]->TextCost->text, std::to_string(offers[i].normal_price));
    }
    // The store is cleared before the next pack. If it stayed open, the next round could find this
    // store instead of its own, and the count of one open popup would not hold.
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupBoosterPackTest, ABoughtPackGrantsItsGoodsAndItsFlagInOneWriteThenOpensTheStore) {
  for (const BoosterCase& c : BoosterCases()) {
    SCOPED_TRACE(BoosterPackTypeName(c.pack));
    // All packs share one profile, so each round puts back what the previous purchase changed.
    // Without this the pay count would be 2 on the second pack, and the double coin flag would
    // already be true before the purchase. The coins start at 5 rather than 0 to show that the
    // gain is added to the balance: the candy pack must end on 5 + 100 = 105.
    profile->SetCoin(5);
    profile->BoosterCount[static_cast<size_t>(c.booster)] = 0;
    profile->SaveBoosterData();
    profile->PayCount = 0;
    profile->EnabledDoubleShopCoin = false;
    tests::ClearAppEvents();
    auto* pack = OpenPopup<PopupBoosterPack>(c.kind);
    ASSERT_NE(pack, nullptr);
    // Whether the flag was set when the pack closed (and the store opened).
    pack->IsCloseEvent = true;
    // Empty until the listener runs, so a close event that never came is told apart from a close
    // that came before the flag was set. Both fail the comparison with true.
    std::optional<bool> boughtAtClose;
    // The listener holds references to this round's locals, so it has to be removed before the
    // round ends. It is removed right after the purchase, which also keeps the later clean-up of
    // the popups from overwriting the recorded value.
    const int listener = popups->eventPoupClose.AddListener(
        [&boughtAtClose, &c](PopupType) { boughtAtClose = IsBoosterPackBought(c.pack); });
    // Buy gives 1 for a purchase that was granted; the cancelled, failed and unanswered ones below
    // give 0.
    EXPECT_EQ(Buy(c.kind), 1);
    popups->eventPoupClose.RemoveListener(listener);
    EXPECT_EQ(boughtAtClose, std::optional<bool>(true));
    EXPECT_EQ(profile->Coin(), 5 + c.coinGain);
    EXPECT_EQ(Stock(c.booster), c.boosterGain);
    EXPECT_EQ(profile->PayCount, 1);
    EXPECT_TRUE(profile->EnabledDoubleShopCoin);
    const tests::AppEvent* bought = LastEvent("COIN_PURCHASED_M");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(tests::Param(*bought, "HOW_MANY_COINS"), std::to_string(c.coinGain));
    // The pack closed and its booster's store stands in its place.
    EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupInGameItemStore);
    EXPECT_EQ(popuptest::Find(c.kind), nullptr);
    ASSERT_NE(Store(), nullptr);
    EXPECT_EQ(Store()->listItems.front()->boosterType, c.booster);
    // What a kill now leaves on disk.
    engine::Prefs::ResetForTests();
    // From here on the values come from the disk and no longer from memory, so a grant that was
    // applied but not saved would fail here although the profile checks above passed.
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), 5 + c.coinGain);
    // The key is the header followed by the booster's enum number. Renumbering BoosterType would
    // make saved stocks be read under another booster.
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_HEADER_BOOSTER + std::to_string(static_cast<int>(c.booster))),
              c.boosterGain);
    EXPECT_TRUE(IsBoosterPackBought(c.pack));
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupBoosterPackTest, ACancelledFailedOrUnansweredPurchaseLeavesThePackUnbought) {
  struct Case {
    const char* name;
    Answer answer;
    PopupType current;
    PurchaseReachedStep step;
  };
  // The three answers differ in what the player is left with. A cancel stays on the pack and
  // records the click on the purchase button. A failure brings up the failure popup and leaves the
  // step at PopupOpened. No answer also leaves that step, with the pack still in front.
  const Case cases[] = {
      {"cancelled", Answer::Cancel, PopupType::PopupBoosterPackHammer, PurchaseReachedStep::ClickedPurchaseButton},
      {"declined", Answer::Fail, PopupType::PopupInAppPurchaseFailed, PurchaseReachedStep::PopupOpened},
      {"no answer", Answer::Hang, PopupType::PopupBoosterPackHammer, PurchaseReachedStep::PopupOpened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile->SetCoin(5);
    // The stock is read rather than set, because the test only needs it to be unchanged
    // afterwards.
    const int32_t hammers = Stock(BoosterType::Hammer);
    auto* pack = OpenPopup<PopupBoosterPack>(PopupType::PopupBoosterPackHammer);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(Buy(PopupType::PopupBoosterPackHammer, c.answer), 0);
    EXPECT_EQ(popups->CurrentPopupType, c.current);
    // The step is read from the pack itself, so the pack has to be alive still, even when the
    // failure popup is the current one.
    EXPECT_EQ(pack->buying.purchaseReachedStep, c.step);
    EXPECT_EQ(profile->Coin(), 5);
    EXPECT_EQ(Stock(BoosterType::Hammer), hammers);
    EXPECT_EQ(profile->PayCount, 0);
    EXPECT_FALSE(IsBoosterPackBought(BoosterPackType::Hammer));
    // Each answer is tried from a fresh start, not on top of what the previous one left behind.
    // The test framework runs SetUp once per test, so after the reset it has to be called by hand.
    engine::Engine::Reset();
    SetUp();
  }
}

TEST_F(PopupBoosterPackTest, OnASeasonSpinShortOfCoinsTheSeasonsFirstUnboughtPackOpensThenTheCoinShop) {
  struct Case {
    const char* name;
    PopupType spin;
    bool firstBought, secondBought;
    std::vector<PopupType> route;  // what opens, then what opens when that closes
  };
  // The first and fourth rows have the same flags and differ only in the spin, which shows that
  // the open spin selects the season. Within a season the flags select the pack: with pack 1
  // bought the route starts at pack 2, and with both bought it goes straight to the coin shop.
  const Case cases[] = {
      {"Christmas", PopupType::PopupSeansonSpinEventChristmas, false, false,
       {PopupType::PopupBoosterChristmasPack1, PopupType::PopupShopCoin}},
      {"Christmas, pack 1 bought", PopupType::PopupSeansonSpinEventChristmas, true, false,
       {PopupType::PopupBoosterChristmasPack2, PopupType::PopupShopCoin}},
      {"Christmas, both bought", PopupType::PopupSeansonSpinEventChristmas, true, true, {PopupType::PopupShopCoin}},
      {"Valentine", PopupType::PopupSeansonSpinEventValentine, false, false,
       {PopupType::PopupBoosterValentinePack1, PopupType::PopupShopCoin}},
      {"Valentine, pack 1 bought", PopupType::PopupSeansonSpinEventValentine, true, false,
       {PopupType::PopupBoosterValentinePack2, PopupType::PopupShopCoin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool christmas = c.spin == PopupType::PopupSeansonSpinEventChristmas;
    // Both flags are written in each round, also when they are 0, so that no row depends on the
    // rows before it. They go straight into the prefs under the key of each pack, which spares the
    // test a real purchase. The second row, for example, sets pack 1 to 1 and pack 2 to 0.
    engine::Prefs::SetInt(BoosterPackBoughtKey(christmas ? BoosterPackType::ChristmasPack_1 : BoosterPackType::ValentinePack_1),
                          c.firstBought ? 1 : 0);
    engine::Prefs::SetInt(BoosterPackBoughtKey(christmas ? BoosterPackType::ChristmasPack_2 : BoosterPackType::ValentinePack_2),
                          c.secondBought ? 1 : 0);
    // The spin has to be open before the coin shop is asked for, since the route depends on it and
    // ends on it.
    ASSERT_NE(popups->Open(c.spin), nullptr);
    popups->OpenPopupShopCoin();
    // Each popup must be in front before its close button is pressed, because that close is what
    // brings up the next one. A wrong popup stops the test here instead of sending the press
    // elsewhere.
    for (PopupType next : c.route) {
      ASSERT_EQ(popups->CurrentPopupType, next);
      ASSERT_TRUE(popuptest::Press(next, "ButtonClose"));
    }
    // The spin is left under them.
    EXPECT_EQ(popups->CurrentPopupType, c.spin);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupBoosterPackTest, ASeasonalPackGrantsOnlyItsCoinsAndReportsItsProductKind) {
  struct Case {
    PopupType kind;
    BoosterPackType pack;
    int32_t coins;
    CoinPurchasedProductType productKind;
  };
  // The product kind follows the position of the pack within its season and not the season: the
  // first Christmas pack and the first Valentine pack both report BoosterSeasonalEventPack1, and
  // both give 400 coins.
  const Case cases[] = {
      {PopupType::PopupBoosterChristmasPack1, BoosterPackType::ChristmasPack_1, 400,
       CoinPurchasedProductType::BoosterSeasonalEventPack1},
      {PopupType::PopupBoosterChristmasPack2, BoosterPackType::ChristmasPack_2, 650,
       CoinPurchasedProductType::BoosterSeasonalEventPack2},
      {PopupType::PopupBoosterValentinePack1, BoosterPackType::ValentinePack_1, 400,
       CoinPurchasedProductType::BoosterSeasonalEventPack1},
  };
  // No clean-up is needed between rounds, because the last check of each one is that the purchase
  // left no popup open.
  for (const Case& c : cases) {
    SCOPED_TRACE(BoosterPackTypeName(c.pack));
    profile->SetCoin(0);
    // This is a copy of all the stocks, so the comparison after the purchase would notice a change
    // in any booster.
    const auto stocks = profile->BoosterCount;
    auto* pack = OpenPopup<PopupBoosterPack>(c.kind);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->ImageRewardBoosterType.Get(), nullptr);  // a seasonal view shows coins only
    EXPECT_EQ(pack->TextRewardCoinCount->text, "x" + std::to_string(c.coins));
    EXPECT_EQ(Buy(c.kind), 1);
    EXPECT_EQ(profile->Coin(), c.coins);
    EXPECT_EQ(profile->BoosterCount, stocks);
    EXPECT_TRUE(IsBoosterPackBought(c.pack));
    const tests::AppEvent* bought = LastEvent("COIN_PURCHASED_M");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(tests::Param(*bought, "PRODUCT_TYPE"), AppEventManager::GetLogTypeString(c.productKind));
    // Its opener's close action decides what follows; here none.
    EXPECT_FALSE(popups->IsOpenPopupNow());
  }
}

TEST_F(PopupBoosterPackTest, APackPaidWithNoPopupWaitingIsGrantedOnceWithItsFlag) {
  // The grants are registered before the store starts, so that the delivery has something to
  // handle it although no popup is open.
  PopupBoosterPack::RegisterProductGrants();
  profile->SetCoin(0);
  const int32_t hammers = Stock(BoosterType::Hammer);
  const std::string hammerPack = IAPManager::productIds[static_cast<int>(StoreProductType::BoosterPackHammer)];
  // The delivery is queued before Initialize, as if it had been paid for in an earlier run.
  platform::LocalStore::AddUnaskedDelivery(hammerPack);
  IAPManager::Instance()->Initialize();
  // The delivery is given a few frames to arrive and be granted before the results are read.
  engine::Engine::StepFrames(3);
  EXPECT_EQ(profile->Coin(), 30);
  EXPECT_EQ(Stock(BoosterType::Hammer), hammers + 5);
  EXPECT_TRUE(IsBoosterPackBought(BoosterPackType::Hammer));
  EXPECT_TRUE(platform::LocalStore::PendingTransactions().empty());
  // Started again: nothing more.
  IAPManager::Instance()->Initialize();
  engine::Engine::StepFrames(3);
  // A second grant would show as 60 coins.
  EXPECT_EQ(profile->Coin(), 30);
}

// A kill after any write from the payment to its completion, then a new
// start: the hammers, the coins and the bought flag are there together, once,
// or not at all.
TEST_F(PopupBoosterPackTest, AKillAtAnyWriteOfAPurchaseLeavesTheGoodsAndTheFlagTogetherOnce) {
  // A known and saved start: 5 coins and no hammers. These are also the values expected after a
  // kill that comes before the payment is recorded.
  profile->SetCoin(5);
  profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)] = 0;
  profile->SaveBoosterData();
  ASSERT_NE(OpenPopup<PopupBoosterPack>(PopupType::PopupBoosterPackHammer), nullptr);
  // Recording starts once the setup is saved and the popup is open, so state 0 is the disk just
  // before the purchase. It stops right after the purchase, which keeps later writes out of the
  // count.
  killtest::StoreWrites writes(dir.Path());
  EXPECT_EQ(Buy(PopupType::PopupBoosterPackHammer), 1);
  writes.Stop();
  ASSERT_EQ(profile->Coin(), 35);
  // The bound is inclusive, since n writes leave n + 1 states: the one before the first write and
  // one after each. Three writes would give four restarts, k = 0 to 3.
  for (size_t k = 0; k <= writes.Count(); ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k));
    // The disk is put back to the chosen state first, then the engine is reset and pointed at the
    // same folder, and only then is the profile created, so that it loads the rewound files.
    writes.LeaveAsAfter(k);
    engine::Engine::Reset();
    engine::DataFolder::SetPath(dir.Path().string());
    popuptest::EnsureEventSystem();
    PlayerDataManager::Instance();
    // The order matters as in a real start: the grants have to be known before the store is
    // initialized and hands over what is still pending.
    PopupBoosterPack::RegisterProductGrants();
    platform::LocalStore::ScriptInitialize(platform::LocalStore::InitAnswer::Succeed);
    IAPManager::Instance()->Initialize();
    engine::Engine::StepFrames(3);
    EXPECT_TRUE(platform::LocalStore::PendingTransactions().empty());
    engine::Prefs::ResetForTests();  // what the disk holds now
    // The first recorded write already counts as paid. From k = 1 on, the restart has to finish
    // whatever the purchase had not done yet, giving 5 + 30 = 35 coins and 5 hammers. At k = 0
    // nothing was paid, so nothing may appear.
    const bool paid = k > 0;
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), paid ? 35 : 5);
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_HEADER_BOOSTER +
                                    std::to_string(static_cast<int>(BoosterType::Hammer))),
              paid ? 5 : 0);
    EXPECT_EQ(IsBoosterPackBought(BoosterPackType::Hammer), paid);
    // One consumed id per payment, however many of its steps had been written before the kill.
    EXPECT_EQ(IAPManager::ConsumedTransactionIds().size(), paid ? 1u : 0u);
  }
}

TEST_F(PopupBoosterPackTest, TheCoinAddButtonOnAChristmasSpinOffersThePackThenTheShopAndGoesOnAfter) {
  // The add button asks about the network, so it is made reachable before the tap. The manager is
  // given a pointer to the fixture's monitor, not a copy.
  monitor.Set(platform::ReachabilityStatus::NetVerified);
  IRVManager::Instance()->internetReachabilityVerifier = &monitor;
  ASSERT_NE(popups->Open(PopupType::PopupSeansonSpinEventChristmas), nullptr);
  // The coin counter is brought up over the spin, and a frame passes before its button is tapped.
  ui->SetCoinCurrencyMenuLayer(true);
  engine::Engine::Step();
  popuptest::Tap(ui->ButtonAddCoin->gameObject());
  engine::Engine::Step();
  for (PopupType next : {PopupType::PopupBoosterChristmasPack1, PopupType::PopupShopCoin}) {
    ASSERT_EQ(popups->CurrentPopupType, next);
    // The add button stays disabled while a popup it led to is open, so a second tap cannot start
    // another route. It has to work again once the last of them closes.
    EXPECT_FALSE(ui->ButtonAddCoin->Interactable());
    ASSERT_TRUE(popuptest::Press(next, "ButtonClose"));
  }
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupSeansonSpinEventChristmas);
  EXPECT_TRUE(ui->ButtonAddCoin->Interactable());
}
