// The period packs: their two yearly windows on the local clock, the
// countdown to a window's end, the purchase through the store stand-in and
// what follows their close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "live/PeriodEventData.h"
#include "services/AppEventManager.h"
#include "PackPopupFixture.h"
#include "ui/PopupPeriodEventPack.h"

using engine::DateTime;

namespace {

// Local time two hours ahead of universal time.
constexpr int64_t kOffset = 2 * 3600;

// Clock::SetFixed takes universal time and an offset, so the local time is moved back by kOffset
// first: local 2026-12-20 00:00 goes in as 2026-12-19 22:00 with 7200 seconds. Code that compared
// the universal time with a window would be two hours out, which the edge cases below would catch.
void StandAtLocal(const DateTime& local) { engine::Clock::SetFixed(local.AddSeconds(-static_cast<double>(kOffset)), kOffset); }

class PopupPeriodEventPackTest : public PackPopupTest {};

}  // namespace

TEST_F(PopupPeriodEventPackTest, ThePeriodsRunFromTheirFirstDayUpToTheirEndOnTheLocalClock) {
  struct Case {
    DateTime local;
    PeriodEvent current;
  };
  // Each pair of cases stands one second apart across an edge: the first day counts from its
  // midnight, while the end is already outside. Christmas still runs on 30 December at 23:59:59
  // and is over at 31 December 00:00:00.
  const Case cases[] = {
      {{2026, 12, 19, 23, 59, 59}, PeriodEvent::None},    {{2026, 12, 20, 0, 0, 0}, PeriodEvent::Christmas},
      {{2026, 12, 30, 23, 59, 59}, PeriodEvent::Christmas}, {{2026, 12, 31, 0, 0, 0}, PeriodEvent::None},
      {{2027, 2, 11, 23, 59, 59}, PeriodEvent::None},     {{2027, 2, 12, 0, 0, 0}, PeriodEvent::Valentine},
      {{2027, 2, 21, 23, 59, 59}, PeriodEvent::Valentine}, {{2027, 2, 22, 0, 0, 0}, PeriodEvent::None},
  };
  for (const Case& c : cases) {
    // The date as one number tells the cases apart in a failure: 19 December 2026 gives 20261219.
    SCOPED_TRACE(c.local.Year() * 10000 + c.local.Month() * 100 + c.local.Day());
    StandAtLocal(c.local);
    EXPECT_EQ(PeriodEventData::GetCurrentPeriodEvent(), c.current);
    const int year = c.local.Year();
    // The windows take the year of the local clock, whether or not a period is running, so in
    // February 2027 the Christmas window is already the one of December 2027.
    EXPECT_EQ(PeriodEventData::GetPeriodStartDateTime(PeriodEvent::Christmas).Ticks(), DateTime(year, 12, 20).Ticks());
    EXPECT_EQ(PeriodEventData::GetPeriodEndDateTime(PeriodEvent::Christmas).Ticks(), DateTime(year, 12, 31).Ticks());
    EXPECT_EQ(PeriodEventData::GetPeriodStartDateTime(PeriodEvent::Valentine).Ticks(), DateTime(year, 2, 12).Ticks());
    EXPECT_EQ(PeriodEventData::GetPeriodEndDateTime(PeriodEvent::Valentine).Ticks(), DateTime(year, 2, 22).Ticks());
    // With no period the end is the present moment, which leaves a countdown nothing to count.
    EXPECT_EQ(PeriodEventData::GetPeriodEndDateTime(PeriodEvent::None).Ticks(), engine::Clock::Now().Ticks());
  }
}

TEST_F(PopupPeriodEventPackTest, TheCountdownShowsTheWholeSecondsLeftAndZeroAfterTheEnd) {
  // One minute before the window's end at midnight, so the label must start at 60 seconds.
  StandAtLocal({2026, 12, 30, 23, 59, 0});
  auto* pack = OpenPopup<PopupPeriodEventPack>(PopupType::PopupPeriodEventChristmasPack);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->TextRemainTime->text, "01:00");
  // 60 - 30.5 leaves 29.5 seconds. The label drops the fraction and shows 00:29; rounding to the
  // nearest second would show 00:30.
  engine::Clock::Advance(30.5);
  engine::Engine::Step();
  EXPECT_EQ(pack->TextRemainTime->text, "00:29");
  // Now the end lies 3570.5 seconds in the past, and the label must stay at zero instead of
  // showing a negative time.
  engine::Clock::Advance(3600);
  engine::Engine::Step();
  EXPECT_EQ(pack->TextRemainTime->text, "00:00");
}

TEST_F(PopupPeriodEventPackTest, APackShowsItsTableRowAndItsPurchaseGrantsGoodsAndFlagInOneWrite) {
  struct Case {
    PopupType kind;
    PeriodEvent period;
    int32_t boosters, coins;
    std::string discount;
  };
  const Case cases[] = {
      {PopupType::PopupPeriodEventChristmasPack, PeriodEvent::Christmas, 3, 300, "70% off"},
      {PopupType::PopupPeriodEventValentinePack, PeriodEvent::Valentine, 2, 250, "60% off"},
  };
  const BoosterType boosters[] = {BoosterType::Hammer, BoosterType::CandyPack, BoosterType::HBomb, BoosterType::VBomb};
  for (const Case& c : cases) {
    SCOPED_TRACE(PeriodEventData::PeriodEventName(c.period));
    // Both cases share one profile, so its balance and stock are set back here. The one coin shows
    // that the purchase adds to the balance, 1 + 300 = 301 for Christmas, and does not overwrite
    // it.
    profile->SetCoin(1);
    for (BoosterType kind : boosters) profile->BoosterCount[static_cast<size_t>(kind)] = 0;
    profile->SaveBoosterData();
    profile->PayCount = 0;
    profile->EnabledDoubleShopCoin = false;
    // Level 80 is high enough for the starter pack, so after the purchase only the raised PayCount
    // can hold that offer back.
    profile->CurrentLevelNo = 80;
    auto* pack = OpenPopup<PopupPeriodEventPack>(c.kind);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->periodEventType, c.period);
    EXPECT_EQ(pack->TextRatedPrice->text, "$ 9.99");
    EXPECT_FALSE(pack->TextOldPrice->gameObject()->ActiveSelf());
    EXPECT_EQ(pack->TextDiscountRate->text, c.discount);
    EXPECT_EQ(pack->TextRewardCoinCount->text, "x" + std::to_string(c.coins));
    // The size is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(pack->TextRewardBoosterCount.size(), 4u);
    for (const auto& label : pack->TextRewardBoosterCount) EXPECT_EQ(label->text, "x" + std::to_string(c.boosters));
    EXPECT_FLOAT_EQ(pack->priceDollarForLog, 9.99f);

    EXPECT_EQ(Buy(c.kind), 1);
    EXPECT_EQ(profile->Coin(), 1 + c.coins);
    for (BoosterType kind : boosters) EXPECT_EQ(Stock(kind), c.boosters);
    EXPECT_EQ(profile->PayCount, 1);
    EXPECT_FALSE(profile->EnabledDoubleShopCoin);  // this pack does not open the double-coin offer
    const tests::AppEvent* bought = LastEvent("COIN_PURCHASED_M");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(tests::Param(*bought, "PRODUCT_TYPE"),
              AppEventManager::GetLogTypeString(CoinPurchasedProductType::PeriodEventSeasonalEventPack));
    // Closed, and a payer is offered no starter pack.
    EXPECT_FALSE(popups->IsOpenPopupNow());
    // The reads that follow come from the store, not from memory, so a purchase that saved only
    // the coins or only the bought flag would fail here.
    engine::Prefs::ResetForTests();  // what a kill now leaves on disk
    EXPECT_TRUE(PeriodEventData::AlreadyBuyPeriodEventPack(c.period));
    EXPECT_EQ(engine::Prefs::GetInt(PlayerDataManager::KEY_COIN), 1 + c.coins);
  }
}

TEST_F(PopupPeriodEventPackTest, ClosedUnboughtItOffersTheStarterPackToANonPayerFromLevelFifty) {
  struct Case {
    int32_t level, payCount;
    PopupType next;
  };
  // The first two cases fix the limit: level 50 gets the offer, 49 does not. The third is well
  // above it but has paid once, which alone rules the offer out.
  const Case cases[] = {
      {50, 0, PopupType::PopupStarterPack}, {49, 0, PopupType::PopupNone}, {80, 1, PopupType::PopupNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.payCount);
    profile->CurrentLevelNo = c.level;
    profile->PayCount = c.payCount;
    ASSERT_NE(OpenPopup<PopupPeriodEventPack>(PopupType::PopupPeriodEventValentinePack), nullptr);
    ASSERT_TRUE(popuptest::Press(PopupType::PopupPeriodEventValentinePack, "ButtonClose"));
    EXPECT_EQ(popups->CurrentPopupType, c.next);
    EXPECT_FALSE(PeriodEventData::AlreadyBuyPeriodEventPack(PeriodEvent::Valentine));
    // The first case leaves the starter pack open; it must go before the next case reads
    // CurrentPopupType.
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}
