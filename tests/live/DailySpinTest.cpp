// The daily spin through taps on its view: the day's free spin from the free
// table, then paid spins of 5 coins from the premium table, the reward popup
// with its double offer, the coin shop when coins are short, a stored day in
// the future, the close, and what a kill during the wheel leaves.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "data/DateTimeText.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/StoreTestSupport.h"
#include "engine/Text.h"
#include "live/PopupDailySpinReward.h"
#include "support/ErrorLog.h"
#include "support/KillAtWrite.h"
#include "support/LogCatcher.h"
#include "support/RewardStocks.h"
#include "ui/PopupRewardItems.h"
#include "ui/ResultPopupFixture.h"

namespace {

using Spin = PopupDailySpinReward;
using engine::DateTime;

// The run-up, the stop and the half second, with a margin.
constexpr int kSpinFrames = 330;

class DailySpinTest : public ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    SceneControlManager::CurrentSceneType = SceneType::Lobby;
    engine::Clock::SetFixed(DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc));
    SpunDaysAgo(1);
    engine::Random::Gameplay().Seed(5);
  }

  void SpunDaysAgo(double days) {
    profile->lastRecvDailyBonusDateTime = engine::Clock::Now().AddDays(-days);
    engine::Prefs::SetString("LastDailyBonus", DateTimeText::Format(profile->lastRecvDailyBonusDateTime));
  }

  Spin* Open() {
    PopupManager::Instance()->Open(PopupType::PopupEventDailySpinReward, true);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return dynamic_cast<Spin*>(popuptest::Find(PopupType::PopupEventDailySpinReward));
  }

  static bool Shown(const engine::GameObject* go) { return go != nullptr && go->ActiveInHierarchy(); }

  // Seeds the gameplay source so that the next draw over `table` lands on `slot`.
  static void NextDrawOn(const Spin::Table& table, int slot) {
    std::array<int, Spin::MaxItem> weights{};
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = table[i].prob;
    for (uint64_t seed = 1;; ++seed) {
      engine::Random copy;
      copy.Seed(seed);
      if (SpinWheel::PickSlot(weights, copy.Range(0, 1000)) == slot) {
        engine::Random::Gameplay().Seed(seed);
        return;
      }
    }
  }

  std::map<std::string, int32_t> Owned() const {
    std::map<std::string, int32_t> owned{{"coins", profile->Coin()}};
    for (size_t i = 0; i < profile->BoosterCount.size(); ++i)
      owned["booster" + std::to_string(i)] = profile->BoosterCount[i];
    return owned;
  }

  static std::map<std::string, int32_t> With(std::map<std::string, int32_t> owned, const dailySpinItemData& prize,
                                             int32_t price) {
    owned["coins"] -= price;
    if (prize.rewardIndex == ServerItemIndex::Coin) owned["coins"] += prize.rewardCount;
    else
      owned["booster" + std::to_string(static_cast<int>(tests::StockedRewardKinds().at(prize.rewardIndex)))] +=
          prize.rewardCount;
    return owned;
  }

  PopupRewardItems* Reward() const {
    return dynamic_cast<PopupRewardItems*>(popuptest::Find(PopupType::PopupRewardItems));
  }
};

// The day's first spin is free, from the free table, and granted at the tap;
// the next costs 5 coins and draws from the premium table. The wheel stops
// on the prize, which the reward popup then shows.
TEST_F(DailySpinTest, TheFirstSpinOfADayIsFreeAndTheNextCostsFiveCoinsFromThePremiumTable) {
  profile->SetCoin(12);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->ObjsSpinButton[0]));
  EXPECT_FALSE(Shown(popup->ObjsSpinButton[1]));
  EXPECT_FALSE(Shown(popup->objCloseButton));
  EXPECT_EQ(popup->boardImage->sprite, "wheel/free");
  EXPECT_EQ(popup->TextRewardItemValues[0]->text, "x 30");

  const struct {
    const char* what;
    int slot;
    bool paid;
  } spins[] = {{"free", 7, false}, {"paid", 2, true}};
  for (const auto& s : spins) {
    SCOPED_TRACE(s.what);
    const Spin::Table& table = s.paid ? Spin::itemDataPremium() : Spin::itemDataFree();
    const dailySpinItemData& prize = table[static_cast<size_t>(s.slot)];
    NextDrawOn(table, s.slot);
    const auto expected = With(Owned(), prize, s.paid ? 5 : 0);
    popuptest::Tap(popup->ObjsSpinButton[s.paid ? 1 : 0]);
    EXPECT_EQ(Owned(), expected) << "granted before the wheel turns";
    engine::Engine::StepFrames(100);
    popuptest::Tap(popup->ObjsSpinButton[1]);  // while it turns: nothing
    engine::Engine::StepFrames(kSpinFrames - 100);
    EXPECT_EQ(Owned(), expected);
    EXPECT_NEAR(popup->wheel.rouletteBody.Get()->LocalEulerAngles().z, 3600.0f + 45.0f * static_cast<float>(s.slot),
                0.01f);
    PopupRewardItems* reward = Reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardItemIndex[0], prize.rewardIndex);
    EXPECT_EQ(reward->TextRewardValue[0]->text, "x " + std::to_string(prize.rewardCount));
    // The rest of the day is paid.
    EXPECT_TRUE(Shown(popup->ObjsSpinButton[1]));
    EXPECT_TRUE(popup->objCloseButton->ActiveSelf());
    EXPECT_EQ(popup->boardImage->sprite, "wheel/premium");
    EXPECT_EQ(popup->TextRewardItemValues[0]->text, "x 100");
    EXPECT_EQ(popup->TextRetryCoinCount->text, "x 5");
    ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonOK"));
    engine::Engine::StepFrames(popuptest::kSettleFrames);
  }
  EXPECT_EQ(profile->lastRecvDailyBonusDateTime, engine::Clock::Now());
  ASSERT_EQ(Sent("COIN_CONSUMED_M").size(), 1u);
  const auto collected = Sent("DAILY_SPIN_COLLECTED");
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(tests::Param(*collected[0], "SPIN_TYPE"), "Free");
  EXPECT_EQ(tests::Param(*collected[0], "REWARD_INDEX"), "8");
  EXPECT_EQ(tests::Param(*collected[0], "DAYS_SINCE_LAST_BONUS_COLLECTED"), "1");
  EXPECT_EQ(tests::Param(*collected[1], "SPIN_TYPE"), "Coin");
}

// The reward popup offers to double the free spin's pre-level bombs and its
// 3 coins, and a paid spin's 3 coins only.
TEST_F(DailySpinTest, TheDoubleOfferStandsOnTheSlotsOfItsTable) {
  const struct {
    bool paid;
    int slot;
    bool offered;
  } cases[] = {{false, 3, true}, {false, 4, true}, {false, 6, true}, {false, 7, false},
               {true, 4, true},  {true, 3, false}, {true, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paid ? "paid" : "free") + " slot " + std::to_string(c.slot));
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::StepFrames(100);  // the last prize's coin flight
    SpunDaysAgo(c.paid ? 0 : 1);
    profile->SetCoin(10);
    Spin* popup = Open();
    ASSERT_NE(popup, nullptr);
    NextDrawOn(c.paid ? Spin::itemDataPremium() : Spin::itemDataFree(), c.slot);
    popuptest::Tap(popup->ObjsSpinButton[c.paid ? 1 : 0]);
    engine::Engine::StepFrames(kSpinFrames);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->ObjButtonRewardVideoAD->ActiveSelf(), c.offered);
  }
}

// A spin whose one write fails still turns, and the player hears of the
// failed save (the store keeps it for the next save).
TEST_F(DailySpinTest, ASpinWhoseWriteFailsTellsThePlayer) {
  int told = 0;
  PlayerDataManager::hooks.tellSaveFailed = [&told] { return ++told > 0; };
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  NextDrawOn(Spin::itemDataFree(), 3);
  {
    storetest::FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Ok());
    tests::ExpectErrorLog failed("prefs: save failed");
    popuptest::Tap(popup->ObjsSpinButton[0]);
  }
  EXPECT_EQ(told, 1);
}

TEST_F(DailySpinTest, APaidSpinWithTooFewCoinsOpensTheCoinShopAndTurnsNothing) {
  SpunDaysAgo(0);
  profile->SetCoin(4);
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  popuptest::Tap(popup->ObjsSpinButton[1]);
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_EQ(profile->Coin(), 4);
  EXPECT_EQ(popup->wheel.rouletteBody.Get()->LocalEulerAngles().z, 0);
  EXPECT_EQ(Popups(), (std::vector<PopupType>{PopupType::PopupEventDailySpinReward, PopupType::PopupShopCoin}));
  EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, CoinCategory::DailySpin);
  EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AdAccessedBy::Coin_Store_Automatic_Popup);
}

// A last spin stored in the future (a clock set back) keeps the spins paid
// until that day has passed, and says so in the log.
TEST_F(DailySpinTest, ALastSpinStoredInTheFutureKeepsTheSpinsPaidUntilItsDayHasPassed) {
  SpunDaysAgo(-3);
  profile->SetCoin(20);
  nettest::LogCatcher log;
  Spin* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(log.Contains("daily spin: the last free spin is stored at"));
  EXPECT_TRUE(Shown(popup->ObjsSpinButton[1]));
  EXPECT_FALSE(Shown(popup->ObjsSpinButton[0]));
  popuptest::Tap(popup->ObjsSpinButton[1]);
  EXPECT_EQ(Sent("COIN_CONSUMED_M").size(), 1u) << "a paid spin";
  PopupManager::Instance()->CloseAllPopup(false);
  engine::Engine::Step();
  engine::Clock::Advance(4 * 86400.0);
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->ObjsSpinButton[0]));
}

// Closing the spin as a player who never paid, from level 50 on, offers the
// starter pack; below it, or after a purchase, nothing follows.
TEST_F(DailySpinTest, ClosingTheSpinOffersTheStarterPackToANonPayerFromLevelFifty) {
  const struct {
    int32_t level, payCount;
    bool offered;
  } cases[] = {{50, 0, true}, {49, 0, false}, {80, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
    SpunDaysAgo(0);
    profile->CurrentLevelNo = c.level;
    profile->PayCount = c.payCount;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(popuptest::Press(PopupType::PopupEventDailySpinReward, "ButtonClose"));
    engine::Engine::Step();
    EXPECT_EQ(Popups(), c.offered ? std::vector<PopupType>{PopupType::PopupStarterPack} : std::vector<PopupType>{});
  }
}

// A kill at any moment of a spin, the wheel's turn included, leaves the
// prize on disk with its price or the day's free spin used up, or neither.
TEST_F(DailySpinTest, AKillAtAnyMomentOfASpinKeepsThePrizeWithItsPriceOrTheDaysMark) {
  for (const bool paid : {false, true}) {
    SCOPED_TRACE(paid ? "paid" : "free");
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry);
    SetUp();
    SpunDaysAgo(paid ? 0 : 1);
    profile->SetCoin(10);
    engine::Prefs::Save();
    Spin* popup = Open();
    ASSERT_NE(popup, nullptr);
    const auto before = Owned();
    killtest::StoreWrites writes(dir.Path());
    popuptest::Tap(popup->ObjsSpinButton[paid ? 1 : 0]);
    engine::Engine::StepFrames(kSpinFrames);
    writes.Stop();
    const auto after = Owned();
    ASSERT_NE(after, before);
    ASSERT_GT(writes.Count(), 0u);
    for (size_t k = 0; k <= writes.Count(); ++k) {
      SCOPED_TRACE("killed after write " + std::to_string(k));
      StartAgainAfter(writes, k);
      engine::Clock::SetFixed(DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc));
      profile->LoadLastDailyBonusDate();
      const auto found = Owned();
      const bool freeLeft = Spin::IsFreeSpinDay();
      if (paid) {
        EXPECT_TRUE(found == before || found == after) << "the price without the prize, or the other way";
      } else {
        EXPECT_TRUE((found == before && freeLeft) || (found == after && !freeLeft)) << "the prize and the day apart";
      }
      if (k == writes.Count()) {
      EXPECT_EQ(found, after);
    }
    }
  }
}

}  // namespace
