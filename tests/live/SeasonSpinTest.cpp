// The season spin through taps on its view: the periods on the local clock,
// the opening after a won season level, the wheels and packs by the
// player's coins, the free first spin and the retry prices, the discounted
// pack bought for coins, the way to the booster packs or the coin shop when
// coins are short, and what a kill during the wheel leaves.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "data/SeasonSpinEventData.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "live/PopupSeasonSpinEventNormal.h"
#include "support/KillAtWrite.h"
#include "ui/PopupGameClearNew.h"
#include "ui/ResultPopupFixture.h"

namespace {

using Spin = PopupSeasonSpinEventNormal;
using engine::DateTime;

// The run-up, the stop, the half second and the ticket: 6.5 s and a margin.
constexpr int kSpinFrames = 340;

void StandAt(int year, int month, int day, int hour = 12, int minute = 0) {
  engine::Clock::SetFixed(DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc));
}

class SeasonSpinTest : public ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    StandAt(2026, 11, 30);
    engine::Random::Gameplay().Seed(77);
  }

  Spin* Open(PopupType kind = PopupType::PopupSeansonSpinEventBlackFriday) {
    PopupManager::Instance()->Open(kind, false, {}, {}, {}, false, false, false, true, true, true);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return dynamic_cast<Spin*>(popuptest::Find(kind));
  }

  static bool Shown(const engine::GameObject* go) { return go != nullptr && go->ActiveInHierarchy(); }

  // The segment the next spin lands on, read from a copy of the gameplay source.
  static int NextSegment(const Spin* popup) {
    std::array<int, Spin::MaxItem> weights{};
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) sum += weights[i] = popup->spinItemData[i].prob;
    engine::Random copy = engine::Random::Gameplay();
    return SpinWheel::PickSlot(weights, copy.Range(0, sum));
  }

  void SpinOnce(Spin* popup) {
    popuptest::Tap(popup->ObjsSpinButton[popup->retryCount == 0 ? 0 : 1]);
    engine::Engine::StepFrames(kSpinFrames);
  }

  std::map<std::string, int32_t> Owned() const {
    std::map<std::string, int32_t> owned{{"coins", profile->Coin()}};
    for (BoosterType kind : {BoosterType::Hammer, BoosterType::HBomb, BoosterType::VBomb, BoosterType::CandyPack,
                             BoosterType::PrePlusMove, BoosterType::PreHBomb, BoosterType::PreSimpleBomb})
      owned["booster" + std::to_string(static_cast<int>(kind))] = profile->BoosterCount[static_cast<size_t>(kind)];
    return owned;
  }
};

TEST(SeasonSpinPeriods, EachPeriodRunsFromItsFirstMidnightToTheMidnightAfterItsLastDay) {
  const struct {
    int month, day, hour, minute;
    SeasonSpinEvent event;
    int popupType;
  } cases[] = {
      {11, 26, 23, 59, SeasonSpinEvent::None, -1},
      {11, 27, 0, 0, SeasonSpinEvent::BlackFriday, 98},
      {12, 4, 23, 59, SeasonSpinEvent::BlackFriday, 98},
      {12, 5, 0, 0, SeasonSpinEvent::None, -1},
      {12, 21, 0, 0, SeasonSpinEvent::Christmas, 99},
      {12, 29, 23, 59, SeasonSpinEvent::Christmas, 99},
      {12, 30, 0, 0, SeasonSpinEvent::None, -1},
      {2, 12, 0, 0, SeasonSpinEvent::Valentine, 105},
      {2, 21, 23, 59, SeasonSpinEvent::Valentine, 105},
      {2, 22, 0, 0, SeasonSpinEvent::None, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute));
    // Local time is what counts: 9 hours ahead of a UTC clock still on the day before.
    engine::Clock::SetFixed(DateTime(2027, c.month, c.day, c.hour, c.minute, 0, engine::DateTimeKind::Utc)
                                .AddSeconds(-9 * 3600),
                            9 * 3600);
    EXPECT_EQ(SeasonSpinEventData::GetCurrentEvent(), c.event);
    EXPECT_EQ(SeasonSpinEventData::GetCurrentEventPopupType(), c.popupType);
  }
  engine::Clock::UseSystem();
}

// On November 30 a first clear of level 15 opens the Black Friday spin
// before the clear popup, which its close brings; level 20 takes the bonus
// boxes instead, and a replay opens neither.
TEST_F(SeasonSpinTest, AFirstClearOfASeasonLevelOpensThePeriodsSpinBeforeTheClearPopup) {
  GameMain::resultHooks.seasonSpinEventPopupType = &SeasonSpinEventData::GetCurrentEventPopupType;
  const struct {
    int32_t current, cleared;
    PopupType first;
  } cases[] = {{15, 15, PopupType::PopupSeansonSpinEventBlackFriday},
               {20, 20, PopupType::PopupBonusLevelClearReward},
               {16, 15, PopupType::PopupGameClearNew}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleared);
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    profile->CurrentLevelNo = c.current;
    profile->UpdateLevelScore(c.cleared, 1000, 2);
    game->OpenClearPopup();
    EXPECT_EQ(Popups(), std::vector<PopupType>{c.first});
  }
  PopupManager::Instance()->CloseAllPopup(false);
  engine::Engine::Step();
  profile->CurrentLevelNo = 15;
  profile->UpdateLevelScore(15, 1000, 2);
  game->OpenClearPopup();
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  Spin* popup = dynamic_cast<Spin*>(popuptest::Find(PopupType::PopupSeansonSpinEventBlackFriday));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->DisableBackKey);
  EXPECT_FALSE(popup->enableBackBlockingClose);
  SpinOnce(popup);
  ASSERT_TRUE(Shown(popup->objCloseButton));
  popuptest::Tap(popup->objCloseButton);
  engine::Engine::Step();
  EXPECT_EQ(Popups(), std::vector<PopupType>{PopupType::PopupGameClearNew});
  EXPECT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthUnderPopups);
}

// The first opening of a period in a year: the generous wheel and the small
// pack; later ones: the wheel and the pack by the player's coins.
TEST_F(SeasonSpinTest, TheWheelAndThePackFollowTheFirstSpinMarkAndThePlayersCoins) {
  const struct {
    const char* what;
    bool spunBefore;
    int32_t coins;
    std::array<int, 8> weights;
    int32_t rewardCoin, saleCoin, preBoosters;
  } cases[] = {
      {"first opening", false, 200, {5000, 4000, 500, 0, 0, 0, 500, 0}, 3, 5, 1},
      {"12 coins", true, 12, {1, 100, 2000, 3000, 1500, 900, 2000, 499}, 15, 30, 1},
      {"60 coins", true, 60, {1, 100, 450, 1500, 3000, 2500, 450, 1999}, 55, 110, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    engine::Prefs::DeleteKey("SeasonSpinBlackFriday2026");
    if (c.spunBefore) engine::Prefs::SetInt("SeasonSpinBlackFriday2026", 1);
    profile->SetCoin(c.coins);
    Spin* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (size_t i = 0; i < c.weights.size(); ++i) EXPECT_EQ(popup->spinItemData[i].prob, c.weights[i]) << i;
    EXPECT_EQ(popup->TextSpinItemDiscountRate[1]->text, "70% off");
    EXPECT_EQ(popup->TextRewardCoin->text, "x" + std::to_string(c.rewardCoin));
    EXPECT_EQ(popup->TextSaleCoin->text, std::to_string(c.saleCoin));
    EXPECT_EQ(popup->TextRewardItems[6]->text, "x" + std::to_string(c.preBoosters));
    // The first pack holds no booster: those slots stand empty.
    EXPECT_EQ(Shown(popup->TextRewardItems[0]->gameObject()), c.spunBefore);
    EXPECT_TRUE(Shown(popup->ObjsSpinButton[0]));
    EXPECT_FALSE(Shown(popup->objCloseButton));
  }
}

// The period's countdown shows on its last day only, and counts down.
TEST_F(SeasonSpinTest, TheCountdownShowsOnThePeriodsLastDay) {
  const struct {
    int day, hour;
    bool shown;
  } cases[] = {{30, 12, false}, {34, 12, true}, {34, 23, true}};  // day 34: December 4
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour));
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    const DateTime november = DateTime(2026, 11, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    engine::Clock::SetFixed(november.AddDays(c.day - 1).AddSeconds(c.hour * 3600.0));
    Spin* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(popup->ObjEventRemainTime), c.shown);
    if (!c.shown) continue;
    const int left = (24 - c.hour) * 3600;
    EXPECT_EQ(popup->TextEventRemainTime->text, Utils::GetTimeFormat(left));
    engine::Clock::Advance(1);
    engine::Engine::Step();
    EXPECT_EQ(popup->TextEventRemainTime->text, Utils::GetTimeFormat(left - 1));
  }
}

TEST_F(SeasonSpinTest, ADiscountKeepsTheWholePartOfWhatIsLeftOfThePrice) {
  const struct {
    int32_t full;
    int discount, price;
  } cases[] = {{5, 70, 1}, {5, 100, 0}, {5, 50, 2}, {30, 40, 18}, {110, 10, 99}};
  for (const auto& c : cases)
    EXPECT_EQ(Spin::DiscountedPrice(c.full, c.discount), c.price) << c.full << " " << c.discount;
}

// The first spin is free and lands on the segment drawn before the wheel
// turned; every retry costs one coin more, up to 5. Nothing is taken twice
// while the wheel turns, however often the button is tapped.
TEST_F(SeasonSpinTest, TheFirstSpinIsFreeAndRetriesCostOneToFiveCoins) {
  profile->SetCoin(100);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  const int prices[] = {0, 1, 2, 3, 4, 5, 5};
  for (int price : prices) {
    SCOPED_TRACE(price);
    const int32_t before = profile->Coin();
    const int segment = NextSegment(popup);
    popuptest::Tap(popup->ObjsSpinButton[popup->retryCount == 0 ? 0 : 1]);
    EXPECT_EQ(profile->Coin(), before) << "paid when the wheel lands";
    EXPECT_FALSE(Shown(popup->objCloseButton));
    engine::Engine::StepFrames(100);
    popuptest::Tap(popup->ObjsSpinButton[1]);
    popuptest::Tap(popup->ObjsSpinButton[0]);
    engine::Engine::StepFrames(kSpinFrames - 100);
    EXPECT_EQ(profile->Coin(), before - price);
    EXPECT_EQ(popup->selectedRewardItemDataIndex, segment);
    const float angle = popup->wheel.rouletteBody.Get()->LocalEulerAngles().z;
    EXPECT_NEAR(angle, 3600.0f + 45.0f * static_cast<float>(segment), 0.01f);
    const int discount = popup->spinItemData[static_cast<size_t>(segment)].discount;
    EXPECT_EQ(popup->TextDiscountSaleCoin->text, std::to_string(Spin::DiscountedPrice(5, discount)));
    EXPECT_TRUE(Shown(popup->ObjDiscount));
    EXPECT_TRUE(Shown(popup->ObjDiscountTicket));
    EXPECT_TRUE(Shown(popup->objCloseButton));
    EXPECT_FALSE(popup->DisableBackKey);
  }
  EXPECT_EQ(popup->TextRetryCoinCount->text, "x5");
  EXPECT_EQ(engine::Prefs::GetInt("SeasonSpinBlackFriday2026"), 1);
  EXPECT_EQ(profile->dicSyncToServerEtc["SeasonSpinBlackFriday2026"], 1);
  EXPECT_EQ(Sent("COIN_CONSUMED_M").size(), 6u);
  const auto collected = Sent("COMMONEVENT_SPIN_COLLECTED");
  ASSERT_EQ(collected.size(), 7u);
  EXPECT_EQ(tests::Param(*collected[0], "SPIN_TYPE"), "Free");
  EXPECT_EQ(tests::Param(*collected[6], "COMMONEVENT_SPIN_COUNT"), "6");
  EXPECT_EQ(tests::Param(*collected[0], "COMMONEVENT_NAME"), "SeasonSpinBlackFriday");
}

TEST_F(SeasonSpinTest, ARetryWithTooFewCoinsOpensTheCoinShopAndTurnsNothing) {
  profile->SetCoin(0);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  SpinOnce(popup);
  const float angle = popup->wheel.rouletteBody.Get()->LocalEulerAngles().z;
  popuptest::Tap(popup->ObjsSpinButton[1]);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_EQ(profile->Coin(), 0);
  EXPECT_EQ(popup->wheel.rouletteBody.Get()->LocalEulerAngles().z, angle);
  EXPECT_EQ(Popups().back(), PopupType::PopupShopCoin);
  EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::SeasonSpinEvent);
}

// The pack at its price after the spin: paid and granted at once, the coins
// fly in and the popup closes; a second tap meanwhile buys nothing.
TEST_F(SeasonSpinTest, BuyingThePackPaysTheDiscountedPriceAndGrantsItOnce) {
  profile->SetCoin(20);
  bool continued = false;
  PopupManager::Instance()->Open(PopupType::PopupSeansonSpinEventBlackFriday, false, [&continued] { continued = true; },
                                 {}, {}, false, false, false, true, true, true);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  auto* popup = dynamic_cast<Spin*>(popuptest::Find(PopupType::PopupSeansonSpinEventBlackFriday));
  ASSERT_NE(popup, nullptr);
  SpinOnce(popup);
  const int32_t price = popup->saleItemPackCoinPrice;
  EXPECT_LT(price, 5);
  // The first pack: 3 coins and one of each pre-level booster.
  auto expected = Owned();
  expected["coins"] += 3 - price;
  for (BoosterType kind : {BoosterType::PrePlusMove, BoosterType::PreHBomb, BoosterType::PreSimpleBomb})
    expected["booster" + std::to_string(static_cast<int>(kind))] += 1;
  engine::GameObject* buy = popuptest::FindDeep(popup->gameObject(), "ButtonBuy");
  popuptest::Tap(buy);
  EXPECT_EQ(Owned(), expected);
  popuptest::Tap(buy);
  EXPECT_EQ(Owned(), expected);
  engine::Engine::StepFrames(200);
  EXPECT_EQ(Owned(), expected);
  EXPECT_TRUE(continued);
  EXPECT_EQ(popuptest::Find(PopupType::PopupSeansonSpinEventBlackFriday), nullptr);
  const auto consumed = Sent("COIN_CONSUMED_M");
  ASSERT_EQ(consumed.size(), 1u);
}

// Short of coins for the pack: in the Christmas and Valentine periods the
// first booster pack not bought opens, and its close opens the coin shop;
// with both bought, and on Black Friday, the coin shop at once.
TEST_F(SeasonSpinTest, TooFewCoinsForThePackLeadToTheSeasonsPacksOrTheCoinShop) {
  const struct {
    const char* what;
    int month, day;
    const char* bought;
    PopupType kind, offered;
  } cases[] = {
      {"Christmas", 12, 22, nullptr, PopupType::PopupSeansonSpinEventChristmas, PopupType::PopupBoosterChristmasPack1},
      {"Christmas, first bought", 12, 22, "BuyBoosterV2ChristmasPack_1", PopupType::PopupSeansonSpinEventChristmas,
       PopupType::PopupBoosterChristmasPack2},
      {"Valentine", 2, 14, nullptr, PopupType::PopupSeansonSpinEventValentine, PopupType::PopupBoosterValentinePack1},
      {"Black Friday", 11, 30, nullptr, PopupType::PopupSeansonSpinEventBlackFriday, PopupType::PopupShopCoin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    StandAt(2026, c.month, c.day);
    engine::Prefs::DeleteKey("BuyBoosterV2ChristmasPack_1");
    if (c.bought != nullptr) engine::Prefs::SetInt(c.bought, 1);
    profile->SetCoin(0);
    Spin* popup = Open(c.kind);
    ASSERT_NE(popup, nullptr);
    popuptest::Tap(popuptest::FindDeep(popup->gameObject(), "ButtonBuy"));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(Popups(), (std::vector<PopupType>{c.kind, c.offered}));
    EXPECT_EQ(profile->Coin(), 0);
  }
}

// The pack's close action opens the coin shop over the spin.
TEST_F(SeasonSpinTest, TheSeasonPacksCloseOpensTheCoinShop) {
  StandAt(2026, 12, 22);
  profile->SetCoin(0);
  Spin* popup = Open(PopupType::PopupSeansonSpinEventChristmas);
  ASSERT_NE(popup, nullptr);
  popuptest::Tap(popuptest::FindDeep(popup->gameObject(), "ButtonBuy"));
  ASSERT_TRUE(popuptest::Press(PopupType::PopupBoosterChristmasPack1, "ButtonClose"));
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_EQ(Popups(), (std::vector<PopupType>{PopupType::PopupSeansonSpinEventChristmas, PopupType::PopupShopCoin}));
  EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::SeasonSpinEvent);
}

// A kill at any write of a purchase leaves the price, the goods and the
// first-spin mark all on disk or none of them.
TEST_F(SeasonSpinTest, AKillAtAnyWriteOfAPurchaseKeepsThePriceTheGoodsAndTheMarkTogether) {
  profile->SetCoin(20);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  const auto before = Owned();
  killtest::StoreWrites writes(dir.Path());
  popuptest::Tap(popuptest::FindDeep(popup->gameObject(), "ButtonBuy"));
  engine::Engine::StepFrames(200);
  writes.Stop();
  const auto after = Owned();
  ASSERT_NE(after, before);
  ASSERT_GT(writes.Count(), 0u);
  for (size_t k = 0; k <= writes.Count(); ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k));
    StartAgainAfter(writes, k);
    const auto found = Owned();
    const bool marked = engine::Prefs::GetInt("SeasonSpinBlackFriday2026") == 1;
    EXPECT_TRUE((found == before && !marked) || (found == after && marked)) << "a part of the purchase";
    if (k == writes.Count()) {
      EXPECT_EQ(found, after);
    }
  }
}

// A kill while the wheel turns: the free first spin left nothing behind,
// so the next opening offers it again.
TEST_F(SeasonSpinTest, AKillDuringTheFirstSpinLeavesTheFirstSpinToOfferAgain) {
  profile->SetCoin(20);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  killtest::StoreWrites writes(dir.Path());
  popuptest::Tap(popup->ObjsSpinButton[0]);
  engine::Engine::StepFrames(150);  // the wheel is slowing down
  writes.Stop();
  StartAgainAfter(writes, writes.Count());
  EXPECT_EQ(profile->Coin(), 20);
  EXPECT_EQ(engine::Prefs::GetInt("SeasonSpinBlackFriday2026"), 0);
}

// The discount a retry buys lives only while the popup is open, so its
// price is not taken before the wheel has landed on it.
TEST_F(SeasonSpinTest, AKillDuringAPaidRetryKeepsItsCoins) {
  profile->SetCoin(20);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  SpinOnce(popup);
  const int32_t before = profile->Coin();
  killtest::StoreWrites writes(dir.Path());
  popuptest::Tap(popup->ObjsSpinButton[1]);
  engine::Engine::StepFrames(150);
  writes.Stop();
  StartAgainAfter(writes, writes.Count());
  EXPECT_EQ(profile->Coin(), before);
}

}  // namespace
