// The record of the level being played as the game-complete report takes
// it, the per-level reset of the analytics context, and the analytics record
// kept in the preference store.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWiring.h"
#include "board/GameMain.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "level/MapData.h"
#include "net/CurrentLevelCache.h"
#include "services/AnalyticsLocalDataManager.h"
#include "services/AppEventManager.h"
#include "support/AppEventLog.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"

namespace {

using platform::AppEventValue;
using Figures = CurrentLevelCache::LevelFigures;

// Checks a level's figures by swapping the sending hook for one that keeps them: the tests fill
// the static fields of CurrentLevelCache, call LogAppEvent, then read what the hook put into
// reported. Another test fills the temp box of AppEventManager and looks at which fields
// InitGamePlay clears. The analytics tests put text into Prefs before they call Instance(),
// because the manager's data is expected to come from that text.
class LevelRecordTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameWiring::InstallLevelModel();
    // Set after InstallLevelModel, so this hook is the one in place when a test logs. It captures
    // the fixture and must not be called once the test has ended.
    CurrentLevelCache::hooks.sendGameComplete = [this](const Figures& f) { reported.push_back(f); };
  }
  std::vector<Figures> reported;
};

TEST_F(LevelRecordTest, FromTheLobbyWithNoLevelTheRecordIsReportedWithZeros) {
  ASSERT_EQ(GameMain::main, nullptr);
  ASSERT_EQ(MapData::Main(), nullptr);
  CurrentLevelCache::Reset(false);
  // One slot is filled, and the reported count is the sum over the slots: 2 here, 1 + 2 = 3 in the
  // next test.
  CurrentLevelCache::UsedBoosterCounts[7] = 2;
  CurrentLevelCache::LogAppEvent(true);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].gid, 0);
  EXPECT_EQ(reported[0].leftMoveCount, 0);
  EXPECT_EQ(reported[0].leftLevelGoalCount, 0);
  EXPECT_EQ(reported[0].starCount, 0);
  EXPECT_EQ(reported[0].usedBoosterCount, 2);
  EXPECT_TRUE(reported[0].isLevelCleared);
}

TEST_F(LevelRecordTest, PurchasesBoostersAndContinuesOfOneLevel) {
  // Prices are digit strings in hundredths: products 3 and 8 give "499" and "1999", which the
  // report adds up as 4.99 + 19.99 = 24.98.
  CurrentLevelCache::hooks.priceDollar = [](int32_t index) { return index == 3 ? std::string("499") : "1999"; };
  CurrentLevelCache::Reset(true);
  CurrentLevelCache::HadPaidBefore = true;
  CurrentLevelCache::InitialCoin = 120;
  CurrentLevelCache::IAPProductStack = {3, 8};
  CurrentLevelCache::CoinItemStack = {32};
  CurrentLevelCache::UsedBoosterCounts = {1, 0, 0, 0, 0, 0, 0, 2};
  CurrentLevelCache::CoinMoveCount = 2;
  CurrentLevelCache::ADMoveCount = 1;
  CurrentLevelCache::LogAppEvent(false);
  ASSERT_EQ(reported.size(), 1u);
  const Figures& f = reported[0];
  EXPECT_TRUE(f.paidBefore);
  EXPECT_TRUE(f.paidDuring);
  EXPECT_EQ(f.iapCount, 2);
  EXPECT_FLOAT_EQ(f.iapAmount, 4.99f + 19.99f);
  EXPECT_EQ(f.coinProductPurchaseCount, 1);
  EXPECT_EQ(f.usedBoosterCount, 3);
  EXPECT_EQ(f.purchaseMoveCoin, 2);
  EXPECT_EQ(f.purchaseMoveAD, 1);
  EXPECT_EQ(f.initialCoin, 120);
  const AppEventDictionary d = AppEventManager::GameCompleteParameters(f);
  EXPECT_EQ(d.at("PAID_DURING_LEVEL"), AppEventValue{std::string("YES")});
  EXPECT_EQ(d.at("LEVEL_CLEARED"), AppEventValue{std::string("NO")});
  EXPECT_EQ(d.at("IAP_AMOUNT"), AppEventValue{f.iapAmount});
  EXPECT_EQ(d.at("USED_BOOSTER_COUNT"), AppEventValue{int32_t{3}});
  // The record builds its parameters and goes out as no event.
  CurrentLevelCache::hooks = {};
  // The recording hook has been dropped, so this call runs over the hooks the game itself
  // installs.
  GameWiring::Install();
  CurrentLevelCache::LogAppEvent(false);
  EXPECT_TRUE(tests::AppEvents().empty());
}

TEST_F(LevelRecordTest, ALevelStartResetsThePerLevelCountersAndKeepsTheRunsOwn) {
  AppEventTempBox& box = AppEventManager::m_TempBox;
  box.listUsedBoosterOrder = {BoosterType::Hammer, BoosterType::Move5};
  box.UsedMoveCount = box.gameContinueCount = box.GameUnMatchedMoveBlockCount = 4;
  box.sessionGamePlayCount = box.TotalSpentCoin = 9;
  box.itemTypeUsedRightBefore = BoosterType::Hammer;
  box.InitGamePlay();
  EXPECT_TRUE(box.listUsedBoosterOrder.empty());
  EXPECT_EQ(box.UsedMoveCount + box.gameContinueCount + box.GameUnMatchedMoveBlockCount, 0);
  EXPECT_EQ(box.itemTypeUsedRightBefore, BoosterType::NONE);
  EXPECT_EQ(box.sessionGamePlayCount, 9);
  EXPECT_EQ(box.TotalSpentCoin, 9);
}

class AnalyticsLocalDataTest : public EngineTest {};

TEST_F(AnalyticsLocalDataTest, AStoredRecordThatDoesNotReadStartsFreshWithALogLine) {
  // An empty text counts as no record and gives no log line. 99999999999 is above the int32_t
  // limit of 2147483647 and is refused whole, not cut down; a quoted "7" is refused too.
  struct Case {
    const char* stored;
    int32_t read;
    bool warned;
  } const cases[] = {
      {"", 0, false},
      {R"({"successiveWinCount":7})", 7, false},
      {R"({"successiveWinCount":"7"})", 0, true},
      {R"({"successiveWinCount":99999999999})", 0, true},
      {"{not json", 0, true},
      {"[1,2]", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each case needs a manager that has not read the store yet. The log catcher must exist before
    // Instance() is called, or the line would be missed.
    engine::Engine::Reset();
    engine::Prefs::SetString(AnalyticsLocalDataManager::PrefsKey, c.stored);
    nettest::LogCatcher log;
    const AnalyticsLocalDataManager* manager = AnalyticsLocalDataManager::Instance();
    EXPECT_EQ(manager->Data.successiveWinCount, c.read);
    // Falling back to zero does not mark the data as changed.
    EXPECT_FALSE(manager->dirtyValue);
    EXPECT_EQ(log.Contains("starts fresh"), c.warned);
  }
}

TEST_F(AnalyticsLocalDataTest, ASaveIsStoredOnceAtTheEndOfItsFrame) {
  AnalyticsLocalDataManager* manager = AnalyticsLocalDataManager::Instance();
  manager->Data.successiveWinCount = 3;
  manager->Save();
  manager->Save();
  EXPECT_TRUE(manager->dirtyValue);
  // Save only raises dirtyValue; nothing is under the key until the step below ends the frame.
  EXPECT_EQ(engine::Prefs::GetString(AnalyticsLocalDataManager::PrefsKey), "");
  engine::Engine::Step();
  EXPECT_FALSE(manager->dirtyValue);
  EXPECT_EQ(engine::Prefs::GetString(AnalyticsLocalDataManager::PrefsKey), R"({"successiveWinCount":3})");
}

}  // namespace
