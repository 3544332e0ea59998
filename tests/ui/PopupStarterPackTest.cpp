// The starter pack through its view: its goods and prices, its purchase
// through the store stand-in, its close, and the lobby's question whether
// it is for sale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "data/PlayerDataManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "platform/StoreLocal.h"
#include "services/AppEventManager.h"
#include "services/IAPManager.h"
#include "PackPopupFixture.h"
#include "ui/PopupStarterPack.h"
#include "ui/SceneLobby.h"
#include "ui/UIManager.h"

namespace {

// Each of these gains one piece from the pack. The tests treat all four alike, so their order has
// no effect.
constexpr BoosterType kBoosters[] = {BoosterType::Hammer, BoosterType::CandyPack, BoosterType::HBomb,
                                     BoosterType::VBomb};

// Adds nothing to the shared fixture; the separate class gives these tests their own suite name.
class PopupStarterPackTest : public PackPopupTest {};

}  // namespace

TEST_F(PopupStarterPackTest, ItShowsItsGoodsAndPricesAndGrantsEveryGoodItListsInOneWrite) {
  struct Case {
    const char* name;
    size_t labels;  // count labels its view carries
  };
  // The second case gives the view fewer labels than there are goods: the texts must stop at the
  // third label while the purchase still grants all five goods.
  const Case cases[] = {{"a label per good", 5}, {"three labels", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile carries over from one case to the next, so coins, stocks, pay count and the
    // double-coin flag are put back before each opening. From here the sums are 7 + 20 = 27 coins
    // and 2 + 1 = 3 of each booster.
    profile->SetCoin(7);
    for (BoosterType kind : kBoosters) profile->BoosterCount[static_cast<size_t>(kind)] = 2;
    profile->SaveBoosterData();
    profile->PayCount = 0;
    profile->EnabledDoubleShopCoin = false;
    auto* pack = dynamic_cast<PopupStarterPack*>(popups->Open(PopupType::PopupStarterPack));
    ASSERT_NE(pack, nullptr);
    // Cuts the label list down to the case's length. A length above what the view carries would
    // add empty entries, which the loop below would dereference.
    pack->textRewardCount.resize(c.labels);
    int closed = 0;
    // Holds a reference to this round's counter, so the popup has to be closed before the round
    // ends.
    pack->ActionCloseEvent = [&closed] { ++closed; };
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    std::vector<std::string> counts;
    for (const auto& label : pack->textRewardCount) counts.push_back(label->text);
    const std::vector<std::string> all{"x20", "x1", "x1", "x1", "x1"};
    // The expected texts are the first c.labels entries of the full list: three labels give x20,
    // x1, x1.
    EXPECT_EQ(counts, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.labels)));
    EXPECT_EQ(pack->textRatedPrice->text, "$ 2.99");
    EXPECT_EQ(pack->textOldPrice->text, "$ 5.99");
    EXPECT_FLOAT_EQ(PopupStarterPack::GetPriceDollar(), 2.99f);

    EXPECT_EQ(Buy(PopupType::PopupStarterPack), 1);
    EXPECT_EQ(profile->Coin(), 27);
    for (BoosterType kind : kBoosters) EXPECT_EQ(Stock(kind), 3) << static_cast<int>(kind);
    EXPECT_EQ(profile->PayCount, 1);
    EXPECT_TRUE(profile->EnabledDoubleShopCoin);
    const tests::AppEvent* bought = LastEvent("COIN_PURCHASED_M");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(tests::Param(*bought, "PRODUCT_TYPE"),
              AppEventManager::GetLogTypeString(CoinPurchasedProductType::Starter_Pack_1));
    EXPECT_EQ(tests::Param(*bought, "HOW_MANY_COINS"), "20");
    EXPECT_FALSE(popups->IsOpenPopupNow());
    // A purchase closes the popup too, and it must run the close action once, just as the close
    // button does.
    EXPECT_EQ(closed, 1);
    engine::Prefs::ResetForTests();  // what a kill now leaves on disk
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), 27);
    // Stocks are stored one key per booster: the common header followed by the booster's enum
    // number.
    for (BoosterType kind : kBoosters)
      EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_HEADER_BOOSTER + std::to_string(static_cast<int>(kind))), 3);
  }
}

TEST_F(PopupStarterPackTest, ClosedUnboughtItRunsItsCloseActionOnceAndPutsTheCoinCounterBelowThePopups) {
  auto* pack = dynamic_cast<PopupStarterPack*>(popups->Open(PopupType::PopupStarterPack));
  ASSERT_NE(pack, nullptr);
  int closed = 0;
  pack->ActionCloseEvent = [&closed] { ++closed; };
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthOverPopups);
  // Empties the log after the opening, so that the funnel event looked for below can only come
  // from the close.
  tests::ClearAppEvents();
  ASSERT_TRUE(popuptest::Press(PopupType::PopupStarterPack, "ButtonClose"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popups->IsOpenPopupNow());
  EXPECT_FLOAT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthUnderPopups);
  EXPECT_EQ(profile->PayCount, 0);
  ASSERT_NE(LastEvent("PURCHASE_FUNNEL_CONVERSION_RATE_M_1"), nullptr);
}

TEST_F(PopupStarterPackTest, TheLobbyOffersItWhileTheStoreListsItAndNoPeriodPackOpened) {
  GameWiring::Install();
  ASSERT_TRUE(SceneLobby::hooks.starterPackPurchasable);
  ASSERT_TRUE(SceneLobby::hooks.periodPackOpened);
  EXPECT_TRUE(SceneLobby::hooks.starterPackPurchasable());
  EXPECT_FALSE(SceneLobby::hooks.periodPackOpened());
  // Takes the product off the store's list after the hooks were installed. The answer must change
  // with it, so the hook has to ask the store at each call instead of keeping what it found at
  // installation.
  platform::LocalStore::SetListing(IAPManager::productIds[static_cast<int>(StoreProductType::StarterPack)],
                                   std::nullopt);
  EXPECT_FALSE(SceneLobby::hooks.starterPackPurchasable());
}
