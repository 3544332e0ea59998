// The coin shop through its view: its rows filled from the coin table and
// the bundle table, the free coins paid by adverts, and the routes that
// open it (the coin counter's add button and the places short of coins),
// pressed by taps through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "data/StartPackData.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/IRVManager.h"
#include "foundation/LocalizingStringManager.h"
#include "platform/ReachabilityMonitor.h"
#include "platform/StoreLocal.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "support/Adverts.h"
#include "support/AppEventLog.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupShopCoin.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

using engine::GameObject;

namespace {

std::string Lang(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// A view of 1, the default, makes a row the shop shows; 0 keeps it in the table but out of the
// shop.
PacketDataSpecCoin CoinRow(int32_t lid, int32_t coin, float price, float rate, int32_t view = 1) {
  PacketDataSpecCoin row;
  row.lid = lid;
  row.coin = coin;
  row.price = price;
  row.rate = rate;
  row.view = view;
  return row;
}

// Every test starts in the lobby at a fixed noon, with a verified connection, a replaced coin
// table and a store that has not come up. Tests that need anything else change it themselves.
class PopupShopCoinTest : public ProfilePopupTest {
 protected:
  platform::ManualReachabilityMonitor monitor;

  void SetUp() override {
    // The base fixture runs first because the lines below, and the tests, build on the engine and
    // on the popups, ui and profile it provides.
    ProfilePopupTest::SetUp();
    // The store is not up until a test starts it.
    platform::LocalStore::ScriptInitialize(platform::LocalStore::InitAnswer::Hang);
    // The manager is first asked for after the Hang answer is scripted, and a frame is run, so a
    // start attempted on creation stays unanswered.
    IAPManager::Instance();
    engine::Engine::Step();
    adtest::Ready();
    monitor.Set(platform::ReachabilityStatus::NetVerified);
    // The singleton is handed the address of this fixture's own member, so the assignment has to
    // be made anew for every test.
    IRVManager::Instance()->internetReachabilityVerifier = &monitor;
    // Sent out of lid order; two hidden.
    ServerDataTable* table = ServerDataTable::Instance();
    // The map finds a row by lid and the list keeps the order of arrival, so the two are cleared
    // and refilled together; a lid in only one of them would leave the table inconsistent.
    table->m_dicTableCoin.clear();
    table->listCoinOrder.clear();
    // Arrival order is 30, 10, 20, 40, 50. Rows 10 and 50 have view 0, so the shop should list 30,
    // 20, 40, which sorting by lid would not give.
    for (const PacketDataSpecCoin& row : {CoinRow(30, 300, 4.99f, 0), CoinRow(10, 100, 1.99f, 0, 0),
                                          CoinRow(20, 700, 11.99f, 15), CoinRow(40, 1500, 17.99f, 25),
                                          CoinRow(50, 9000, 99.99f, 50, 0)}) {
      table->m_dicTableCoin.emplace(row.lid, row);
      table->listCoinOrder.push_back(row.lid);
    }
    // The calendar-day cases are measured from this noon: 23:59 on 9 March is only about twelve
    // hours back, yet belongs to the previous day.
    engine::Clock::SetFixed(engine::DateTime(2026, 3, 10, 12, 0, 0));
    // The scene type is static and several tests overwrite it, so it is put back here.
    SceneControlManager::CurrentSceneType = SceneType::Lobby;
  }

  // The purchase manager and its store, started as `answer` says.
  IAPManager* StartStore(platform::LocalStore::InitAnswer answer = platform::LocalStore::InitAnswer::Succeed) {
    // The answer has to be scripted before Initialize asks for it; the frames afterwards give it
    // time to arrive. Callers check IsStoreInitialized themselves, because a Fail or Hang answer
    // leaves it false.
    platform::LocalStore::ScriptInitialize(answer);
    IAPManager* store = IAPManager::Instance();
    store->Initialize();
    engine::Engine::StepFrames(3);
    return store;
  }

  PopupShopCoin* OpenShop(PopupType kind = PopupType::PopupShopCoin) {
    // Both shop kinds are served by the same class. The cast gives nullptr if nothing opened or
    // something else did, which is why callers assert on the result.
    auto* shop = dynamic_cast<PopupShopCoin*>(popups->Open(kind));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return shop;
  }

  // The coin counter's add button, pressed as a player does.
  void TapAddCoin() {
    // The counter's layer is set for whether a popup is open, since tests press this button with
    // nothing open as well as over a shop or the starter pack.
    ui->SetCoinCurrencyMenuLayer(popups->IsOpenPopupNow());
    engine::Engine::Step();
    popuptest::Tap(ui->ButtonAddCoin->gameObject());
    engine::Engine::Step();
  }
  bool AddCoinEnabled() const { return ui->ButtonAddCoin->Interactable(); }
  // Taps an advert button; the next video is watched to its reward, or closed early.
  static void WatchVideo(GameObject* button, bool rewarded) {
    engine::Engine::StepFrames(30);  // the video loaded (again)
    // The outcome is scripted before the tap, because the tap is what starts the video.
    adtest::NextVideo(rewarded);
    popuptest::Tap(button);
    engine::Engine::StepFrames(5);
  }
};

// Holds what a player would read on one row, so that a whole row can be compared in one
// expectation.
struct RowShown {
  bool active;
  std::string coins, price, twice, rate;  // twice and rate "" when hidden
  friend bool operator==(const RowShown&, const RowShown&) = default;
};

// The field names mislead here: price2 holds the number of coins, while the price stands on the
// buy button's label.
RowShown Shown(const PopupShopCoin::CoinRow& row) {
  // The rate and the doubled amount are judged by the whole hierarchy, so a label whose parent is
  // off counts as hidden even if its own flag is on. The root is judged by its own flag alone.
  const bool rate = row.rateGroup->ActiveInHierarchy();
  const bool twice = row.x2->gameObject()->ActiveInHierarchy();
  return {row.root->ActiveSelf(), row.price2->text, row.buyLabel->text, twice ? row.x2->text : "",
          rate ? row.ratePercent->text : ""};
}

}  // namespace

TEST_F(PopupShopCoinTest, CoinRowsShowTheShownTableRowsInTheOrderTheyArrived) {
  struct Case {
    const char* name;
    PopupType kind;
    bool storeUp;
    std::vector<RowShown> rows;
    std::vector<bool> buyable;
  };
  // Inactive rows may still hold old text, so the loop replaces them with this value before
  // comparing; only their being off matters.
  const RowShown hidden{false, "", "", "", ""};
  const Case cases[] = {
      {"regular, store not up: the table's prices", PopupType::PopupShopCoin, false,
       {{true, "300", "USD 4.99", "", ""}, {true, "700", "USD 11.99", "", "15%"},
        {true, "1,500", "USD 17.99", "", "25%"}, hidden, hidden},
       {true, true, true}},
      {"double, store not up", PopupType::PopupCoinDoubleShop, false,
       {{true, "300", "USD 4.99", "600", ""}, {true, "700", "USD 11.99", "1,400", ""},
        {true, "1,500", "USD 17.99", "3,000", ""}, hidden, hidden},
       {true, true, true}},
      // Row k is sold as Coin1 + k: its store price, a blank after a lone sign;
      // an unlisted product keeps the table's price and cannot be bought.
      {"regular, store up", PopupType::PopupShopCoin, true,
       {{true, "300", "$ 5.99", "", ""}, {true, "700", "USD 11.99", "", "15%"},
        {true, "1,500", "US$18.99", "", "25%"}, hidden, hidden},
       {true, false, true}},
  };
  // Removing the second product's listing affects the second shown row, 700 coins: with the store
  // up it keeps the table's USD 11.99 and its buy button goes off.
  platform::LocalStore::SetListing(IAPManager::productIds[1], std::nullopt);
  platform::StoreProduct prefixed{IAPManager::productIds[2], "US$18.99", "", "USD", true};
  platform::LocalStore::SetListing(IAPManager::productIds[2], prefixed);
  // The case with the store up has to stay last, as the store is not taken down again between
  // cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.storeUp) {
      ASSERT_TRUE(StartStore()->IsStoreInitialized);
    }
    PopupShopCoin* shop = OpenShop(c.kind);
    ASSERT_NE(shop, nullptr);
    // The list holds lids, in arrival order, of the shown rows only.
    EXPECT_EQ(shop->listCoinItemIndex, (std::vector<int32_t>{30, 20, 40}));
    // The shop has five row objects whatever the table holds; the two without data are expected to
    // be off.
    ASSERT_EQ(shop->listItem.size(), c.rows.size());
    for (size_t k = 0; k < c.rows.size(); ++k) {
      RowShown shown = Shown(shop->listItem[k]);
      if (!shown.active) shown = hidden;
      EXPECT_EQ(shown, c.rows[k]) << k;
      // Only the three filled rows have an expected button state; the buttons of the hidden rows
      // are not looked at.
      if (k < c.buyable.size()) {
        EXPECT_EQ(shop->listItem[k].buy->Interactable(), c.buyable[k]) << k;
      }
    }
    EXPECT_EQ(shop->purchaseTypeOfPopup, c.kind == PopupType::PopupCoinDoubleShop
                                             ? PurchaseTypeOfPopup::Double_Coin_Store
                                             : PurchaseTypeOfPopup::Regual_Coin_Store);
    // The shop is closed and a frame run so that the next case opens a new one instead of meeting
    // this one still up.
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupShopCoinTest, BundleRowsShowTheirNamesCoinsAndItemsAndAnItemWithoutAPictureShowsNoIcon) {
  PopupShopCoin* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->shopCoinPackageBehavior.size(), 5u);
  const std::vector<std::string> coins{"20", "100", "300", "500", "1,000"};
  // Each bundle has seven item labels. The first four share one count and the last three another,
  // for example x3 and x5 in the fifth bundle.
  const std::vector<std::string> counts[] = {{"x1", "x1", "x1", "x1", "x1", "x1", "x1"},
                                             {"x1", "x1", "x1", "x1", "x1", "x1", "x1"},
                                             {"x2", "x2", "x2", "x2", "x3", "x3", "x3"},
                                             {"x2", "x2", "x2", "x2", "x3", "x3", "x3"},
                                             {"x3", "x3", "x3", "x3", "x5", "x5", "x5"}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ItemsShopCoinPackage* row = shop->shopCoinPackageBehavior[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TextName->text, Lang("SHOP_BUNDLE_NAME_" + std::to_string(i + 1)));
    EXPECT_EQ(row->TextRewardCoin->text, coins[i]);
    const std::vector<std::string> prices{"9.99", "19.99", "49.99", "69.99", "99.99"};
    // The store is not up here, so the prices come from the game's own table in the "USD" form,
    // not from a store listing.
    EXPECT_EQ(row->TextPrice->text, "USD " + prices[i]);
    // The rows rely on the bundle product types being consecutive: row 4 is CoinPackage_1 + 4.
    // Inserting a type between them would make rows sell the wrong bundle.
    EXPECT_EQ(row->productType, static_cast<int>(IAPManager::StoreProductType::CoinPackage_1) + static_cast<int>(i));
    std::vector<std::string> shownCounts;
    for (const auto& label : row->TextRewardValue) shownCounts.push_back(label->text);
    EXPECT_EQ(shownCounts, counts[i]);
    for (const auto& icon : row->ImageRewardItems) {
      EXPECT_TRUE(icon->gameObject()->ActiveSelf());
      EXPECT_FALSE(icon->sprite.empty());
    }
  }
  // An item the icon table does not hold shows nothing rather than a blank square.
  ItemsShopCoinPackage* row = shop->shopCoinPackageBehavior[0].Get();
  // Coins have a picture; item 99 and the negative -3 are not in the icon table. Both a too large
  // and a negative index must be survived and leave their icon object off.
  row->SetData(ShopCoinPackageData("odd", 5, 1, {{ServerItemIndex::Coin, 1}, {99, 2}, {-3, 1}}), 11,
               CoinShopType::Regular, PurchaseTypeOfPopup::Regual_Coin_Store);
  EXPECT_TRUE(row->ImageRewardItems[0]->gameObject()->ActiveSelf());
  EXPECT_FALSE(row->ImageRewardItems[1]->gameObject()->ActiveSelf());
  EXPECT_FALSE(row->ImageRewardItems[2]->gameObject()->ActiveSelf());
}

TEST_F(PopupShopCoinTest, TheDailyFreeCoinShowsOncePerCalendarDayAndIsSavedAtOnce) {
  struct Case {
    const char* name;
    std::string last;  // "" none stored
    bool shown;
  };
  // The coin is offered when no day is stored or the stored day lies before today. A stored day in
  // the future withholds it, so the rule is more than "a different day", and hours passed do not
  // count.
  const Case cases[] = {
      {"never", "", true},
      {"earlier today", "2026-03-10T01:00:00", false},
      {"late yesterday", "2026-03-09T23:59:00", true},
      {"in the future", "2026-03-12T08:00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The key is removed for each case, otherwise the "never" case could see a day stored earlier.
    engine::Prefs::DeleteKey(PopupShopCoin::kKeyLastDailyFreeCoin);
    if (!c.last.empty()) engine::Prefs::SetString(PopupShopCoin::kKeyLastDailyFreeCoin, c.last);
    // The alarm is forced on before the shop opens. It is expected off where the free coin is
    // shown and still on where it is not, so only an opening that offers the coin may clear it.
    ui->ObjFreeShopCoinAlarm->SetActive(true);
    PopupShopCoin* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ObjDailyFreeCoin->ActiveSelf(), c.shown);
    EXPECT_EQ(ui->ObjFreeShopCoinAlarm->ActiveSelf(), !c.shown);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }

  // Taken: two coins, the day on disk with them, the button gone until tomorrow.
  engine::Prefs::DeleteKey(PopupShopCoin::kKeyLastDailyFreeCoin);
  profile->SetCoin(10);
  PopupShopCoin* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  WatchVideo(shop->ObjDailyFreeCoin.Get(), false);  // a video not watched to its end gives nothing
  EXPECT_EQ(profile->Coin(), 10);
  EXPECT_TRUE(shop->ObjDailyFreeCoin->ActiveSelf());
  EXPECT_FALSE(engine::Prefs::HasKey(PopupShopCoin::kKeyLastDailyFreeCoin));

  WatchVideo(shop->ObjDailyFreeCoin.Get(), true);
  // The balance of 10 set above plus the two free coins; the unfinished video before it added
  // nothing.
  EXPECT_EQ(profile->Coin(), 12);
  EXPECT_FALSE(shop->ObjDailyFreeCoin->ActiveSelf());
  auto* reward = dynamic_cast<PopupRewardItems*>(popups->CurrentPopupObject());
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->rewardItemIndex[0], ServerItemIndex::Coin);
  // The reward popup must not offer a further advert for a reward that an advert has just paid.
  EXPECT_FALSE(reward->ObjButtonRewardVideoAD->ActiveSelf());
  EXPECT_NE(popuptest::Find(PopupType::PopupShopCoin), nullptr);  // the reward stands over the shop
  engine::Prefs::ResetForTests();  // what a kill now leaves on disk
  EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), 12);
  // Exact equality can be asked for because the clock is fixed, so the frames stepped since the
  // grant have not moved it.
  EXPECT_EQ(DateTimeText::Parse(engine::Prefs::GetString(PopupShopCoin::kKeyLastDailyFreeCoin)),
            engine::Clock::Now());

  popups->CloseAllPopup(false);
  engine::Engine::Step();
  engine::Clock::Advance(11 * 3600.0);  // 23:00, the same day
  EXPECT_FALSE(OpenShop()->ObjDailyFreeCoin->ActiveSelf());
  popups->CloseAllPopup(false);
  engine::Engine::Step();
  // Noon plus 11 hours plus this one is 00:00 on 11 March, the first instant of the next day and
  // only twelve hours after the coin was taken. A 24-hour wait would fail here.
  engine::Clock::Advance(3600.0);  // past midnight
  EXPECT_TRUE(OpenShop()->ObjDailyFreeCoin->ActiveSelf());
}

TEST_F(PopupShopCoinTest, TheFreeCoinRowIsForLatePlayersWhoNeverPaidAndComesBackEachOpening) {
  struct Case {
    int32_t level, payCount;
    bool shown;
  };
  // The threshold is read from the profile, so the cases stay on either side of it if its value
  // changes.
  const int32_t late = profile->NonPayingUserLevelThreshold;
  // The level bound is inclusive: the threshold itself qualifies and one below does not. A single
  // payment removes the row at any level tried here.
  const Case cases[] = {{late - 1, 0, false}, {late, 0, true}, {late, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.payCount);
    profile->CurrentLevelNo = c.level;
    profile->PayCount = c.payCount;
    PopupShopCoin* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The row is looked up by its object name and must be found even when it is off; a renamed
    // object would fail the assertion below.
    GameObject* row = popuptest::FindDeep(shop->gameObject(), "CoinShopAdCoinItem");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ActiveSelf(), c.shown);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
  profile->CurrentLevelNo = late;
  profile->PayCount = 0;
  profile->SetCoin(0);
  // Watching the video hides the row for the rest of this opening only, so the second round must
  // find it on again.
  for (int opening = 0; opening < 2; ++opening) {
    PopupShopCoin* shop = OpenShop();
    GameObject* row = popuptest::FindDeep(shop->gameObject(), "CoinShopAdCoinItem");
    ASSERT_TRUE(row->ActiveSelf());
    WatchVideo(popuptest::FindDeep(row, "ButtonAD"), true);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupRewardItems);
    popups->CloseAllPopup(false);
    // The reward's coins fly in; taps wait for them.
    engine::Engine::StepUntil([this] { return ui->CoinFlightsRunning() == 0; }, 400);
  }
  // Two watched videos from a balance of 0 make 4 coins in all, so the second opening pays as well
  // as the first.
  EXPECT_EQ(profile->Coin(), 4);
}

TEST_F(PopupShopCoinTest, ClosingTheShopOverTheContinuePopupInPlayKeepsTheCoinCounterAbovePopups) {
  struct Case {
    SceneType scene;
    PopupType under;  // PopupNone: nothing under the shop
    bool shown, over;
  };
  // With a popup left underneath, the counter stays visible and above popups. With none left, it
  // is hidden in play, and in the lobby it drops back below popups.
  const Case cases[] = {
      {SceneType::Game, PopupType::PopupGameOverCollectInfo, true, true},
      {SceneType::Game, PopupType::PopupNone, false, false},
      {SceneType::Lobby, PopupType::PopupNone, true, false},
      {SceneType::Lobby, PopupType::PopupInGameItemStore, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scene) * 100 + static_cast<int>(c.under));
    SceneControlManager::CurrentSceneType = c.scene;
    // This popup has to be opened before the shop, so that it is what remains when the shop
    // closes.
    if (c.under != PopupType::PopupNone) popups->Open(c.under);
    ASSERT_NE(OpenShop(), nullptr);
    // While the shop is open the counter is above popups in all the cases; they differ only after
    // the close.
    EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthOverPopups);
    ASSERT_TRUE(popuptest::Press(PopupType::PopupShopCoin, "ButtonClose"));
    EXPECT_EQ(ui->CoinLayerRoot()->ActiveSelf(), c.shown);
    // A hidden counter's depth does not matter, so it is compared only where the counter is on.
    if (c.shown) {
      EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth,
                      c.over ? UIManager::kCoinDepthOverPopups : UIManager::kCoinDepthUnderPopups);
    }
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupShopCoinTest, TheAddButtonRoutesByPlaceLevelAndPayerAndStaysOffUntilTheShopCloses) {
  struct Case {
    const char* name;
    SceneType scene;
    int32_t level, payCount;
    bool doubleShop;
    std::vector<PopupType> route;  // what opens, then what opens when that closes
  };
  // The starter pack comes before the shop only in play, from level 50 and for a player who never
  // paid; level 49, one payment or the lobby each lead straight to the shop. The standing
  // double-coin offer opens its own shop instead.
  const Case cases[] = {
      {"never paid, level 49, in play", SceneType::Game, 49, 0, false, {PopupType::PopupShopCoin}},
      {"never paid, level 50, in play", SceneType::Game, 50, 0, false,
       {PopupType::PopupStarterPack, PopupType::PopupShopCoin}},
      {"paid, level 50, in play", SceneType::Game, 50, 1, false, {PopupType::PopupShopCoin}},
      {"never paid, level 80, in the lobby", SceneType::Lobby, 80, 0, false, {PopupType::PopupShopCoin}},
      {"the double-coin offer stands", SceneType::Lobby, 80, 1, true, {PopupType::PopupCoinDoubleShop}},
  };
  // With the store up the button opens its popup straight away; otherwise it would first wait for
  // the store.
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneControlManager::CurrentSceneType = c.scene;
    profile->CurrentLevelNo = c.level;
    profile->PayCount = c.payCount;
    profile->EnabledDoubleShopCoin = c.doubleShop;
    // A value other than Null is planted so that the Null expected at the end shows it was really
    // reset.
    AppEventManager::m_TempBox.coinCategory = CoinCategory::Move;
    TapAddCoin();
    // Closing one popup must bring up the next in the route, and the button has to stay off
    // through the whole chain, not just until the first close.
    for (PopupType next : c.route) {
      ASSERT_EQ(popups->CurrentPopupType, next);
      EXPECT_FALSE(AddCoinEnabled());
      ASSERT_TRUE(popuptest::Press(next, "ButtonClose"));
    }
    EXPECT_FALSE(popups->IsOpenPopupNow());
    EXPECT_TRUE(AddCoinEnabled());
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::Null);
    EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::Coin_Store_Popup);
  }
}

TEST_F(PopupShopCoinTest, TheAddButtonDoesNothingOverAShopAndLeavesNoButtonStuckOff) {
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  // Over a coin shop: nothing at all.
  for (PopupType shop : {PopupType::PopupShopCoin, PopupType::PopupCoinDoubleShop}) {
    ASSERT_NE(OpenShop(shop), nullptr);
    // The running count of openings would reveal a popup that opened and closed again, which
    // looking at the current popup would miss.
    const int opened = popups->openedCount;
    TapAddCoin();
    EXPECT_EQ(popups->openedCount, opened);
    EXPECT_TRUE(AddCoinEnabled());
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
  // Offline: the connection-lost popup, the button left on.
  monitor.Set(platform::ReachabilityStatus::Offline);
  TapAddCoin();
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupConnectionLost);
  EXPECT_TRUE(AddCoinEnabled());
  popups->CloseAllPopup(false);
  engine::Engine::Step();
  // The connection is restored so that the next part reaches the routing and not the
  // connection-lost popup.
  monitor.Set(platform::ReachabilityStatus::NetVerified);
  // The starter pack already up in play: no new popup takes the button's
  // close action, so the button goes on again at once.
  SceneControlManager::CurrentSceneType = SceneType::Game;
  // Level 60, unpaid and in play is the route that chooses the starter pack, which is already open
  // here.
  profile->CurrentLevelNo = 60;
  profile->PayCount = 0;
  ASSERT_NE(popups->Open(PopupType::PopupStarterPack), nullptr);
  TapAddCoin();
  // The pack opened above is still the only popup: the tap neither stacked a second one nor put
  // the shop over it.
  EXPECT_EQ(popups->OpenedPopups().size(), 1u);
  EXPECT_TRUE(AddCoinEnabled());
}

TEST_F(PopupShopCoinTest, PlacesShortOfCoinsOfferAnOpenStarterPackFirstThenTheShop) {
  StartPackData* pack = profile->GetData<StartPackData>();
  ASSERT_NE(pack, nullptr);
  struct Case {
    const char* name;
    int32_t duration;  // minutes the window stays open
    int32_t isBuy;
    std::vector<PopupType> route;
  };
  const Case cases[] = {
      {"window open", 60, 0, {PopupType::PopupStarterPack, PopupType::PopupShopCoin}},
      {"window open, bought", 60, 1, {PopupType::PopupShopCoin}},
      {"window closed", 0, 0, {PopupType::PopupShopCoin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is measured from OpenTime, set 300 seconds back below: a duration of 60 minutes
    // leaves 55, while 0 has already run out.
    StartPackData::StarterPackDurationTime = c.duration;
    pack->IsBuy = c.isBuy;
    pack->OpenTime = DateTimeText::Format(engine::Clock::UtcNow().AddSeconds(-300));
    // The popup manager is called directly here, as opposed to the add button, whose route depends
    // on level and scene.
    popups->OpenPopupShopCoin();
    for (PopupType next : c.route) {
      ASSERT_EQ(popups->CurrentPopupType, next);
      ASSERT_TRUE(popuptest::Press(next, "ButtonClose"));
    }
    EXPECT_FALSE(popups->IsOpenPopupNow());
  }
}

namespace {

// The last event of that name in the analytics log, or nullptr.
const tests::AppEvent* LastEvent(const std::string& name) {
  // Later matches overwrite earlier ones. Names repeat across the cases of one test, so the first
  // match could belong to a previous purchase.
  const tests::AppEvent* found = nullptr;
  for (const auto& e : tests::AppEvents())
    if (e.name == name) found = &e;
  return found;
}

}  // namespace

TEST_F(PopupShopCoinTest, ACoinPackBoughtGivesItsCoinsOnceAndTheFirstOpensTheDoubleCoinShop) {
  struct Case {
    const char* name;
    PopupType kind;
    int32_t payCount;
    bool doubleBefore;
    int32_t coins;
    bool doubleAfter;
    PopupType after;  // what is open once the coins are in
  };
  // Only the first payment ever made turns the double-coin offer on. Buying in the double shop
  // doubles the first row's 300 coins to 600 and uses the offer up.
  const Case cases[] = {
      {"the first purchase", PopupType::PopupShopCoin, 0, false, 300, true, PopupType::PopupCoinDoubleShop},
      {"a later purchase", PopupType::PopupShopCoin, 2, false, 300, false, PopupType::PopupShopCoin},
      {"in the double-coin shop", PopupType::PopupCoinDoubleShop, 1, true, 600, false,
       PopupType::PopupCoinDoubleShop},
  };
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile->SetCoin(5);
    profile->PayCount = c.payCount;
    profile->PayTotalDollar = 0;
    profile->EnabledDoubleShopCoin = c.doubleBefore;
    // The alarm starts in step with the flag, so the check after the purchase shows that both
    // changed together.
    ui->ObjDoubleShopCoinAlarm->SetActive(c.doubleBefore);
    PopupShopCoin* shop = OpenShop(c.kind);
    ASSERT_NE(shop, nullptr);
    // The store delivers the same purchase twice; coins, payment count and dollar total must all
    // move once.
    platform::LocalStore::ScriptPurchase(platform::LocalStore::PurchaseAnswer::SucceedTwice);
    popuptest::Tap(shop->listItem[0].buy->gameObject());
    // This holds the lid of the row, not its position: the first shown row is lid 30.
    EXPECT_EQ(shop->buyingItemIndex, 30);
    // The veil has to be up at once, before any frame is run, to keep a second tap off while the
    // store works.
    EXPECT_TRUE(ui->IsModalLoading);
    engine::Engine::StepFrames(3);  // paid, and delivered a second time
    EXPECT_FALSE(ui->IsModalLoading);
    // Starting from 5, a regular pack gives 305 and a doubled one 605; granting the second
    // delivery too would give 605 and 1205.
    EXPECT_EQ(profile->Coin(), 5 + c.coins);
    EXPECT_EQ(profile->PayCount, c.payCount + 1);
    // The store's 5.99 is booked, not the table's 4.99; counting both deliveries would give 11.98.
    EXPECT_FLOAT_EQ(profile->PayTotalDollar, 5.99f);  // the product's list price, once
    EXPECT_EQ(profile->EnabledDoubleShopCoin, c.doubleAfter);
    EXPECT_EQ(ui->ObjDoubleShopCoinAlarm->ActiveSelf(), c.doubleAfter);
    // The shop is read while the coins are still flying. In the first case the double-coin shop
    // has taken its place once they land, so the pointer must not be used after that.
    EXPECT_EQ(shop->buying.purchaseReachedStep, PurchaseReachedStep::Purchased);
    const tests::AppEvent* bought = LastEvent("COIN_PURCHASED_M");
    ASSERT_NE(bought, nullptr);
    // The event reports the coins really given, so a doubled pack logs 600 and not the row's 300.
    EXPECT_EQ(tests::Param(*bought, "HOW_MANY_COINS"), std::to_string(c.coins));
    EXPECT_EQ(tests::Param(*bought, "PRODUCT_TYPE"),
              AppEventManager::GetLogTypeString(c.kind == PopupType::PopupCoinDoubleShop
                                                    ? CoinPurchasedProductType::Double_Coin_Pack
                                                    : CoinPurchasedProductType::Regular_Coin_Pack));
    // Nothing may stay pending, or the store would deliver the purchase again at a later start.
    EXPECT_TRUE(platform::LocalStore::PendingTransactions().empty());
    // The coins fly in; the counter shows them once they have landed.
    EXPECT_EQ(ui->CoinFlightsRunning(), 1);
    EXPECT_TRUE(UIManager::holdOnUpdateCoin);
    engine::Engine::StepUntil([this] { return ui->CoinFlightsRunning() == 0; }, 400);
    // One more frame after the landing lets the counter be released and the following shop come
    // up.
    engine::Engine::Step();
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    EXPECT_EQ(popups->CurrentPopupType, c.after);
    // A single open popup shows that the double-coin shop replaced the regular one and was not
    // stacked on it.
    EXPECT_EQ(popups->OpenedPopups().size(), 1u);
    if (c.after != c.kind) {
      EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::Coin_Store_Automatic_Popup);
    }
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

// A first coin pack bought in the regular shop: the click, the purchase
// reports in their order, the funnel's end; then the double-coin shop the
// first purchase opens reports its showing.
TEST_F(PopupShopCoinTest, AFirstCoinPackBoughtLeavesThePurchaseEventsInOrder) {
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  profile->SetCoin(5);
  profile->PayCount = 0;
  PopupShopCoin* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // The log is emptied after the shop has opened, so the only popup-shown event in the list below
  // is the one from the double-coin shop.
  tests::ClearAppEvents();
  platform::LocalStore::ScriptPurchase(platform::LocalStore::PurchaseAnswer::Succeed);
  popuptest::Tap(shop->listItem[0].buy->gameObject());
  engine::Engine::StepFrames(3);
  engine::Engine::StepUntil([this] { return ui->CoinFlightsRunning() == 0; }, 400);
  engine::Engine::StepFrames(2);
  std::vector<std::string> names;
  for (const tests::AppEvent& e : tests::AppEvents()) names.push_back(e.name);
  // The whole list is compared, so an extra, missing or reordered event fails, not just a wrong
  // name.
  EXPECT_EQ(names, (std::vector<std::string>{"PURCHASE_FUNNEL_BUTTON_CLICKED_M_1", "COIN_PURCHASED_M", "PURCHASES_M",
                                             "COIN_EARNED_M", "FIRST_TIME_PURCHASE_M",
                                             "PURCHASE_FUNNEL_CONFIRMED_M_1", "PURCHASE_FUNNEL_CONVERSION_RATE_M_1",
                                             "PURCHASE_FUNNEL_POPUP_SHOWN_M_1"}));
  const tests::AppEvent* funnel = LastEvent("PURCHASE_FUNNEL_CONVERSION_RATE_M_1");
  ASSERT_NE(funnel, nullptr);
  EXPECT_EQ(tests::Param(*funnel, "PURCHASE_STEP_REACHED"), "3. Purchased");
  EXPECT_EQ(funnel->valueToSum, 1.0f);
  const tests::AppEvent* first = LastEvent("COIN_PURCHASED_M");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tests::Param(*first, "IS_FIRST_TIME_PURCHASE"), "YES");  // read before the count is raised
}

TEST_F(PopupShopCoinTest, AnUnansweredCancelledOrFailedPurchaseGivesNothing) {
  struct Case {
    const char* name;
    bool storeUp;
    platform::LocalStore::PurchaseAnswer answer;
    bool veil;  // still up after the answer's frames
    PopupType current;
    PurchaseReachedStep step;
  };
  using A = platform::LocalStore::PurchaseAnswer;
  // The recorded step depends on the answer: only a cancel leaves it at the clicked button. No
  // answer and a decline both leave it at the opened popup, though the button was tapped.
  const Case cases[] = {
      {"the store not up", false, A::Succeed, false, PopupType::PopupShopCoin, PurchaseReachedStep::PopupOpened},
      {"no answer", true, A::Hang, true, PopupType::PopupShopCoin, PurchaseReachedStep::PopupOpened},
      {"cancelled", true, A::Cancel, false, PopupType::PopupShopCoin, PurchaseReachedStep::ClickedPurchaseButton},
      {"declined", true, A::Fail, false, PopupType::PopupInAppPurchaseFailed, PurchaseReachedStep::PopupOpened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine is reset and the fixture set up again for each case, as a started store or a
    // purchase still hanging would carry over into the next one.
    engine::Engine::Reset();
    SetUp();
    if (c.storeUp) {
      ASSERT_TRUE(StartStore()->IsStoreInitialized);
    }
    profile->SetCoin(5);
    PopupShopCoin* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    platform::LocalStore::ScriptPurchase(c.answer);
    popuptest::Tap(shop->listItem[1].buy->gameObject());
    engine::Engine::StepFrames(3);
    EXPECT_EQ(ui->IsModalLoading, c.veil);
    EXPECT_EQ(popups->CurrentPopupType, c.current);
    EXPECT_EQ(shop->buying.purchaseReachedStep, c.step);
    // The second shown row is lid 20. With the store not up the tap is turned away before a row is
    // noted, leaving -1.
    EXPECT_EQ(shop->buyingItemIndex, c.storeUp ? 20 : -1);
    EXPECT_EQ(profile->Coin(), 5);
    EXPECT_EQ(profile->PayCount, 0);
    EXPECT_FALSE(profile->EnabledDoubleShopCoin);
  }
}

TEST_F(PopupShopCoinTest, TheVvipBundleGivesItsCoinsAndBoostersInTheBookingsWrite) {
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  profile->SetCoin(7);
  // Every kind starts at 1 and is saved, so the stocks read from disk later have a known base.
  for (size_t kind = 0; kind < profile->BoosterCount.size(); ++kind) profile->BoosterCount[kind] = 1;
  profile->SaveBoosterData();
  PopupShopCoin* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ItemsShopCoinPackage* vvip = shop->shopCoinPackageBehavior[4].Get();
  int writes = 0;
  // Counting starts after the setup's own saves, so it covers the purchase alone.
  engine::Prefs::SetAfterWriteForTests([&writes] { ++writes; });
  platform::LocalStore::ScriptPurchase(platform::LocalStore::PurchaseAnswer::Succeed);
  popuptest::Tap(vvip->ButtonPurchase->gameObject());
  engine::Engine::StepFrames(3);
  // The hook refers to a local variable and is removed before that goes out of scope.
  engine::Prefs::SetAfterWriteForTests(nullptr);
  // Coins, boosters and the booking share one write, so a kill cannot leave the purchase booked
  // without its goods, or the goods without the booking.
  EXPECT_EQ(writes, 1);
  engine::Prefs::ResetForTests();  // read back what the disk holds
  // The 7 coins set above plus the bundle's 1000.
  EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), 1007);
  // From 1 each, the x3 items reach 4 and the x5 items 6. Shuffle is not in the bundle and must
  // still be 1.
  const std::pair<BoosterType, int32_t> stocks[] = {
      {BoosterType::CandyPack, 4},   {BoosterType::VBomb, 4},   {BoosterType::HBomb, 4},
      {BoosterType::Hammer, 4},      {BoosterType::PrePlusMove, 6}, {BoosterType::PreHBomb, 6},
      {BoosterType::PreSimpleBomb, 6}, {BoosterType::Shuffle, 1},
  };
  for (const auto& [kind, count] : stocks)
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_HEADER_BOOSTER + std::to_string(static_cast<int>(kind))),
              count)
        << static_cast<int>(kind);
  // The transaction is remembered once, which is what lets a repeated delivery be recognised.
  EXPECT_EQ(IAPManager::ConsumedTransactionIds().size(), 1u);
  const tests::AppEvent* bought = LastEvent("COIN_PURCHASED_M");
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(tests::Param(*bought, "HOW_MANY_COINS"), "1000");
  EXPECT_EQ(tests::Param(*bought, "PRODUCT_TYPE"), AppEventManager::GetLogTypeString(CoinPurchasedProductType::VVIP_Bundle));
  EXPECT_FALSE(vvip->ButtonPurchase->Interactable());
  EXPECT_TRUE(profile->EnabledDoubleShopCoin);  // a bundle of the regular shop counts as the first purchase
}

TEST_F(PopupShopCoinTest, TheContinuePopupsBundleIsTheFirstAndDoesNotOpenTheDoubleCoinOffer) {
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  // The template may already be registered, so it is added only when missing.
  if (!engine::Templates::IsRegistered(ItemsShopCoinPackage::kGameOverTemplate))
    engine::Templates::Register(ItemsShopCoinPackage::kGameOverTemplate, ItemsShopCoinPackage::BuildGameOverOffer);
  GameObject* offer = engine::Templates::Instantiate(ItemsShopCoinPackage::kGameOverTemplate, popups->ParentPopupGroup);
  ASSERT_NE(offer, nullptr);
  auto* row = offer->GetComponentInChildren<ItemsShopCoinPackage>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->productType, static_cast<int>(StoreProductType::CoinPackage_1));
  EXPECT_EQ(row->coinShopType, CoinShopType::GameOver);
  EXPECT_EQ(row->TextName->text, Lang("SHOP_BUNDLE_NAME_1"));
  // The store is up, so the price is its listing with a blank after the lone sign; without it the
  // same bundle reads "USD 9.99".
  EXPECT_EQ(row->TextPrice->text, "$ 9.99");
  engine::Engine::Step();
  profile->SetCoin(0);
  platform::LocalStore::ScriptPurchase(platform::LocalStore::PurchaseAnswer::Succeed);
  popuptest::Tap(row->ButtonPurchase->gameObject());
  engine::Engine::StepFrames(3);
  EXPECT_EQ(profile->Coin(), 20);
  EXPECT_EQ(profile->PayCount, 1);
  // The payment is counted like any other, yet the offer stays off: the first payment turns it on
  // only when made in the shop.
  EXPECT_FALSE(profile->EnabledDoubleShopCoin);
}

TEST_F(PopupShopCoinTest, APackNoShopAskedForIsGrantedByItsRowOrLeftWithTheStore) {
  // No shop is open to receive these packs, so the grants have to be registered before the store
  // starts and delivers them.
  PopupShopCoin::RegisterProductGrants();
  profile->SetCoin(0);
  const int32_t hammers = profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)];
  const int payments = profile->PayCount;
  platform::LocalStore::AddUnaskedDelivery(IAPManager::productIds[static_cast<int>(StoreProductType::Coin2)]);
  platform::LocalStore::AddUnaskedDelivery(IAPManager::productIds[static_cast<int>(StoreProductType::CoinPackage_2)]);
  ASSERT_TRUE(StartStore()->IsStoreInitialized);
  // Coin2 stands for the second shown row, lid 20 with 700 coins, at its regular amount. The
  // second bundle adds 100 coins and the one hammer checked below.
  EXPECT_EQ(profile->Coin(), 700 + 100);  // the second shown row, regular; the second bundle
  EXPECT_EQ(profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)], hammers + 1);
  EXPECT_EQ(profile->PayCount, payments + 2);
  EXPECT_TRUE(platform::LocalStore::PendingTransactions().empty());

  // Without a coin table the row cannot be told: the store keeps it.
  ServerDataTable::Instance()->m_dicTableCoin.clear();
  // The first coin product depends on a table row, and the table has just been emptied.
  platform::LocalStore::AddUnaskedDelivery(IAPManager::productIds[0]);
  // Starting the store again is what makes it hand over the waiting delivery.
  IAPManager::Instance()->Initialize();
  engine::Engine::StepFrames(3);
  EXPECT_EQ(profile->Coin(), 800);
  // The pack is neither granted nor finished, so it stays pending and can be delivered again once
  // the table is there.
  EXPECT_EQ(platform::LocalStore::PendingTransactions().size(), 1u);
}

TEST_F(PopupShopCoinTest, TheAddButtonWaitsUpToFifteenSecondsForTheStore) {
  struct Case {
    const char* name;
    platform::LocalStore::InitAnswer first, again;  // at creation, and the wait's own start
    PopupType ends;
  };
  using I = platform::LocalStore::InitAnswer;
  const Case cases[] = {
      {"started by the wait", I::Fail, I::Succeed, PopupType::PopupShopCoin},
      {"still starting after 15 s", I::Hang, I::Hang, PopupType::PopupConnectionLost},
      {"failing again", I::Fail, I::Fail, PopupType::PopupConnectionLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a store that has never come up, hence the fresh engine and fixture.
    engine::Engine::Reset();
    SetUp();
    IAPManager* store = StartStore(c.first);
    ASSERT_FALSE(store->IsStoreInitialized);
    // The second answer is scripted after the first start has run its frames and before the tap,
    // so it meets the start made by the wait itself.
    platform::LocalStore::ScriptInitialize(c.again);
    TapAddCoin();
    EXPECT_TRUE(ui->IsModalLoading);
    EXPECT_FALSE(AddCoinEnabled());
    // The wait gives up after 15 s of frames, not before.
    const int frames = engine::Engine::StepUntil([this] { return !ui->IsModalLoading; }, 1000);
    // A negative count means the veil was still up after all 1000 frames.
    ASSERT_GE(frames, 0);
    if (c.again == I::Hang) {
      // At 50 frames a second, 15 s is 750 frames; two are allowed for rounding. The limit of 1000
      // frames is 20 s, so giving up at the right time fits well inside it.
      EXPECT_GE(frames, 15 * 50 - 2);
    }
    EXPECT_EQ(popups->CurrentPopupType, c.ends);
    // When the wait fails the button comes back on at once; when the shop opens it stays off until
    // the shop is closed.
    EXPECT_EQ(AddCoinEnabled(), c.ends == PopupType::PopupConnectionLost);
  }
}
