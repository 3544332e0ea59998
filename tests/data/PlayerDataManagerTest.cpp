/*
 * Drives PlayerDataManager through starts, changes and relaunches, and checks the balance, stocks,
 * level, scores and payment data both in memory and in the stored keys. Most tests put values in
 * Prefs first, call StartProfile, change something and then use Relaunch or ReloadStoreFromDisk,
 * so that a value never saved shows up as lost. The fixture's seen records the events, syncs and
 * refreshes the manager sends out, and maxLevel sets the limit that the loaded tables give. Values
 * must be stored before StartProfile, since the start is what reads, clamps and moves them.
 */
#include "data/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "data/DateTimeText.h"
#include "engine/SoundManager.h"
#include "foundation/Utils.h"
#include "data/StartPackData.h"
#include "support/ErrorLog.h"

using engine::Prefs;

namespace {

// The ceiling for the balance and the stocks: gains past it stop here instead of wrapping to a
// negative number.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The fixture's clock at a start, as local time in the stored text form. Tests that advance the
// clock expect texts counted from it, such as 13:01:30 after 90 seconds.
const char* const kLocalStart = "2026-03-10T13:00:00";

// Nothing is stored beforehand, so what is read here are the defaults for absent keys. The second
// half rereads the file to tell what the start wrote from what it merely holds.
TEST_F(ProfileTest, FreshInstallStartsWithTheDefaultsAndWritesItsKeys) {
  maxLevel = 44;
  PlayerDataManager* p = StartProfile();
  ASSERT_TRUE(p->IsStarted());

  EXPECT_EQ(p->Coin(), 0);
  // A new player owns one of each booster; later tests count from this 1.
  for (int32_t count : p->BoosterCount) EXPECT_EQ(count, 1);
  EXPECT_EQ(p->CurrentLevelNo, 1);
  EXPECT_FALSE(p->AllLevelCleared);
  EXPECT_TRUE(p->IsOnSoundBGM);
  EXPECT_TRUE(p->IsOnSoundEffect);
  EXPECT_TRUE(p->IsFirstAppInstall);
  EXPECT_TRUE(p->IsFirstSession);
  EXPECT_TRUE(p->IsFirstPlayer);
  EXPECT_EQ(p->PayCount, 0);
  EXPECT_EQ(p->StepPackageIndex, 0);
  EXPECT_TRUE(p->dicPlayedLevelScore.empty());
  EXPECT_EQ(p->lastLoginDateTime, engine::Clock::Now());
  EXPECT_EQ(p->countryCode, "");
  EXPECT_EQ(p->GetBoosterUiIndexesFromBoosterType(BoosterType::Shuffle, false), 4);
  EXPECT_EQ(p->markPreBooster, (std::array<bool, 3>{}));
  ASSERT_EQ(p->listTimes.size(), 1u);
  EXPECT_NE(p->GetData<StartPackData>(), nullptr);
  EXPECT_NE(p->commonUserLocalData, nullptr);
  EXPECT_EQ(engine::SoundManager::MusicVolume(), 1.0f);
  EXPECT_FALSE(engine::SoundManager::EffectsOff());

  EXPECT_EQ(seen.biInit, 1);
  EXPECT_EQ(seen.biProgress, std::vector<int32_t>{0});
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 44);  // the start loaded the tables

  // What the start wrote is on disk, not only in memory.
  ReloadStoreFromDisk();
  // The fallback -1 differs from the expected 0, so an unwritten key would fail here.
  EXPECT_EQ(Prefs::GetInt("FirstPlay", -1), 0);
  EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), kLocalStart);
  EXPECT_EQ(Prefs::GetInt("FirstGameLaunchTick_2"), Utils::ConvertToTimestamp(engine::Clock::Now()));
  EXPECT_EQ(PlayerDataManager::firstGameLaunchTick, Utils::ConvertToTimestamp(engine::Clock::Now()));
  // A balance at its default is not written by the start; the key appears with the first change.
  EXPECT_FALSE(Prefs::HasKey("CCC"));
}

// The clock moves three days between the starts. The second must report the first one's time as
// the last login while it stores its own, so the old text has to be read before it is overwritten.
TEST_F(ProfileTest, SecondStartKnowsTheEarlierOne) {
  StartProfile();
  const int32_t firstTick = PlayerDataManager::firstGameLaunchTick;
  const engine::DateTime firstStart = engine::Clock::Now();
  engine::Clock::Advance(3 * 86400.0);

  PlayerDataManager* p = Relaunch();
  EXPECT_FALSE(p->IsFirstAppInstall);
  EXPECT_FALSE(p->IsFirstSession);
  EXPECT_FALSE(p->IsFirstPlayer);
  EXPECT_EQ(p->lastLoginDateTime, firstStart);
  // The first launch tick is set once; a later start must read the stored one and not take the
  // present time.
  EXPECT_EQ(PlayerDataManager::firstGameLaunchTick, firstTick);
  EXPECT_TRUE(seen.biProgress.empty());
  EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), "2026-03-13T13:00:00");
}

// The stored sound switches must reach SoundManager during the start, not just the manager's own
// fields.
TEST_F(ProfileTest, StartFollowsTheStoredSwitchesAndTheScene) {
  Prefs::SetInt("SoundBGM", 0);
  Prefs::SetInt("SoundEffect", 0);
  Prefs::SetString("CountryCode", "IN");
  inMapTool = true;
  maxLevel = 44;
  PlayerDataManager* p = StartProfile();

  EXPECT_FALSE(p->IsOnSoundBGM);
  EXPECT_FALSE(p->IsOnSoundEffect);
  EXPECT_EQ(engine::SoundManager::MusicVolume(), 0.0f);
  EXPECT_TRUE(engine::SoundManager::EffectsOff());
  // maxLevel is 44, but with inMapTool set the start does not load the tables, so the limit stays
  // at 40.
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 40);  // the level editor loads its own tables
  EXPECT_EQ(seen.countryAdverts, 1);

  p->IsOnSoundBGM = true;
  p->IsOnSoundEffect = true;
  // Setting the two fields is not enough; this call passes them to SoundManager and writes both
  // keys.
  p->SaveOptionSound();
  EXPECT_EQ(engine::SoundManager::MusicVolume(), 1.0f);
  EXPECT_FALSE(engine::SoundManager::EffectsOff());
  ReloadStoreFromDisk();
  EXPECT_EQ(Prefs::GetInt("SoundBGM"), 1);
  EXPECT_EQ(Prefs::GetInt("SoundEffect"), 1);
}

// --- coins

enum class CoinOp { Increase, Decrease, Set };

// One change to the balance: start is put in first, op is applied with amount, and balance is what
// must remain in memory and after a relaunch.
struct CoinCase {
  const char* name;
  int32_t start;
  CoinOp op;
  int32_t amount;
  // What the call returns. A saturated gain still counts as accepted; a refused change leaves the
  // balance at start.
  bool accepted;
  int32_t balance;
};

// ProfileTest supplies the store and the manager, and the parameter interface adds GetParam
// without a second test base.
class CoinArithmeticTest : public ProfileTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinArithmeticTest, ChangesTheBalanceAndKeepsItOnDisk) {
  const CoinCase& c = GetParam();
  PlayerDataManager* p = StartProfile();
  p->SetCoin(c.start);
  // SetCoin returns nothing to compare, so its cases keep this true.
  bool accepted = true;
  switch (c.op) {
    case CoinOp::Increase: accepted = p->IncreaseCoin(c.amount); break;
    case CoinOp::Decrease: accepted = p->DecreaseCoin(c.amount); break;
    case CoinOp::Set: p->SetCoin(c.amount); break;
  }
  EXPECT_EQ(accepted, c.accepted);
  EXPECT_EQ(p->Coin(), c.balance);
  // The same number must come back from the stored key, for refused changes too.
  EXPECT_EQ(Relaunch()->Coin(), c.balance);
}

// The edges matter most. From kMax - 2 a gain of 5 would overflow, so the balance stops at kMax.
// Spending 10 of 10 leaves 0, while 11 of 10 is refused whole and not cut to 10. Negative amounts
// are refused in both directions, or a gain of -3 would be a hidden spend; SetCoin turns -5 into 0
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinArithmeticTest,
    ::testing::Values(CoinCase{"Add", 10, CoinOp::Increase, 5, true, 15},
                      CoinCase{"AddNothing", 10, CoinOp::Increase, 0, true, 10},
                      CoinCase{"AddNegativeRefused", 10, CoinOp::Increase, -3, false, 10},
                      CoinCase{"AddSaturates", kMax - 2, CoinOp::Increase, 5, true, kMax},
                      CoinCase{"AddToFull", kMax, CoinOp::Increase, kMax, true, kMax},
                      CoinCase{"Spend", 10, CoinOp::Decrease, 3, true, 7},
                      CoinCase{"SpendAll", 10, CoinOp::Decrease, 10, true, 0},
                      CoinCase{"SpendTooMuchRefused", 10, CoinOp::Decrease, 11, false, 10},
                      CoinCase{"SpendFromNothingRefused", 0, CoinOp::Decrease, 1, false, 0},
                      CoinCase{"SpendNegativeRefused", 10, CoinOp::Decrease, -5, false, 10},
                      CoinCase{"SpendLargestRefused", 10, CoinOp::Decrease, kMax, false, 10},
                      CoinCase{"Set", 10, CoinOp::Set, 42, true, 42},
                      CoinCase{"SetNegativeIsZero", 10, CoinOp::Set, -5, true, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// --- stored values out of range or of the wrong type

struct StoredCase {
  // One stored value and what a start makes of it. The defaults are those of a fresh profile under
  // a limit of 40, so a row lists its fields by position up to the last one it needs.
  const char* name;
  // Runs before the start, since the values are read there.
  std::function<void()> store;
  int32_t coin = 0;
  int32_t hammer = 1;
  int32_t level = 1;
  bool allCleared = false;
  const char* loggedKey = nullptr;  // nothing logged when null
};

class StoredValueTest : public ProfileTest, public ::testing::WithParamInterface<StoredCase> {};

// Out-of-range and wrongly typed values must not stop the start: it goes on with a usable value
// and names the key in the log.
TEST_P(StoredValueTest, LoadsWithinRangeAndSaysSo) {
  const StoredCase& c = GetParam();
  c.store();
  // The capture has to exist before StartProfile, because the lines are logged while the values
  // load.
  storetest::LogCapture log;
  PlayerDataManager* p = StartProfile();
  EXPECT_EQ(p->Coin(), c.coin);
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::Hammer)], c.hammer);
  EXPECT_EQ(p->CurrentLevelNo, c.level);
  EXPECT_EQ(p->AllLevelCleared, c.allCleared);
  // Looks for the key within quotation marks, so a longer key that merely contains it does not
  // match.
  const auto mentions = [&](const char* key) {
    return std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
      return line.find(std::string("\"") + key + "\"") != std::string::npos;
    });
  };
  if (c.loggedKey != nullptr) {
    EXPECT_TRUE(mentions(c.loggedKey));
  } else {
    // Other lines may be logged in a good start; just these three keys must not be mentioned.
    for (const char* key : {"CCC", "Booster_0", "LocalGid"}) EXPECT_FALSE(mentions(key)) << key;
  }
}

// An integer out of range goes to the nearest bound, while a value of another type takes the
// default. The booster rows show the difference: -2 becomes 0, but the float 3.0 gives the default
// 1. In the same way level 45 is played at 40 with all levels cleared, and the text "7" gives
// level 1.
INSTANTIATE_TEST_SUITE_P(
    ProfileTest, StoredValueTest,
    ::testing::Values(
        StoredCase{"InRange", [] {
                     Prefs::SetInt("CCC", 5);
                     Prefs::SetInt("LocalGid", 40);
                   }, 5, 1, 40, false},
        StoredCase{"NegativeCoins", [] { Prefs::SetInt("CCC", -7); }, 0, 1, 1, false, "CCC"},
        StoredCase{"LowestCoins", [] { Prefs::SetInt("CCC", std::numeric_limits<int32_t>::min()); }, 0, 1, 1,
                   false, "CCC"},
        StoredCase{"CoinsAsText", [] { Prefs::SetString("CCC", "12"); }, 0, 1, 1, false, "CCC"},
        StoredCase{"NegativeBooster", [] { Prefs::SetInt("Booster_0", -2); }, 0, 0, 1, false, "Booster_0"},
        StoredCase{"BoosterAsFloat", [] { Prefs::SetFloat("Booster_0", 3.0f); }, 0, 1, 1, false, "Booster_0"},
        StoredCase{"LevelZero", [] { Prefs::SetInt("LocalGid", 0); }, 0, 1, 1, false, "LocalGid"},
        StoredCase{"LevelNegative", [] { Prefs::SetInt("LocalGid", -5); }, 0, 1, 1, false, "LocalGid"},
        StoredCase{"LevelAboveTheLimit", [] { Prefs::SetInt("LocalGid", 45); }, 0, 1, 40, true, "LocalGid"},
        StoredCase{"LevelAsText", [] { Prefs::SetString("LocalGid", "7"); }, 0, 1, 1, false, "LocalGid"},
        StoredCase{"ClearedFlagAsText", [] { Prefs::SetString("AllClearedLevel", "1"); }, 0, 1, 1, false,
                   "AllClearedLevel"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProfileTest, LevelLimitOfTheLoadedTablesBoundsTheStoredLevel) {
  // The limit is read after the tables load, not before.
  ASSERT_EQ(ServerDataTable::MAX_LEVEL, 40);
  // The level 100 lies above the old limit of 40 and below the new one of 120. Clamped against the
  // old limit it would come out as 40 with the cleared flag set.
  maxLevel = 120;
  Prefs::SetInt("LocalGid", 100);
  PlayerDataManager* p = StartProfile();
  EXPECT_EQ(p->CurrentLevelNo, 100);
  EXPECT_FALSE(p->AllLevelCleared);
}

// Tables that lost their cache may hold fewer levels than the player passed:
// the level is played at the limit, but the stored one is never written down
// and comes back once a limit reaches it.
TEST_F(ProfileTest, StoredLevelAboveTheLimitIsPlayedAtTheLimitAndKept) {
  // Level 80 is stored and the tables end at 40, so the manager plays 40 but has to remember 80
  // beside it.
  maxLevel = 40;
  Prefs::SetInt("LocalGid", 80);
  PlayerDataManager* p = StartProfile();
  EXPECT_EQ(p->CurrentLevelNo, 40);
  EXPECT_TRUE(p->AllLevelCleared);
  // A clear at the limit and an explicit save are the two writes that could put 40 over the stored
  // 80.
  p->UpdateLevelScore(40, 500, 3);
  p->SaveCurrentLevel();
  // The data for the server carries the stored level as well, not the one being played.
  EXPECT_EQ(p->GetFacebookUserData().gid, 80);
  ReloadStoreFromDisk();
  EXPECT_EQ(Prefs::GetInt("LocalGid"), 80);
  // The cleared flag in memory comes from the short tables, so it must not reach the store.
  EXPECT_EQ(Prefs::GetInt("AllClearedLevel", 0), 0);

  ServerDataTable::MAX_LEVEL = 60;  // a sync raises the limit, still below the stored level
  // ApplyLevelLimit fits the level to the new limit: 60 is still below 80, so play moves up to 60
  // and the level stays held.
  p->ApplyLevelLimit();
  EXPECT_EQ(p->CurrentLevelNo, 60);
  EXPECT_TRUE(p->IsLevelHeldAboveLimit());
  ServerDataTable::MAX_LEVEL = 120;
  p->ApplyLevelLimit();
  // The limit of 120 now covers 80. The stored level returns, the cleared flag is dropped and
  // nothing is held any more.
  EXPECT_EQ(p->CurrentLevelNo, 80);
  EXPECT_FALSE(p->AllLevelCleared);
  EXPECT_FALSE(p->IsLevelHeldAboveLimit());
  // The score earned while playing at the limit belongs to level 40 and outlives the raise.
  EXPECT_EQ(p->dicPlayedLevelScore[40], 500);
}

// The stored -7 counts as 0 from the start on. A gain of 10 therefore gives 10 and not 3, and
// spending 0 is accepted even from an empty balance.
TEST_F(ProfileTest, ClampedBalanceRefusesSpendsAndTakesGains) {
  Prefs::SetInt("CCC", -7);
  PlayerDataManager* p = StartProfile();
  EXPECT_FALSE(p->DecreaseCoin(1));
  EXPECT_TRUE(p->DecreaseCoin(0));
  EXPECT_TRUE(p->IncreaseCoin(10));
  EXPECT_EQ(p->Coin(), 10);
  EXPECT_EQ(Relaunch()->Coin(), 10);
}

// --- boosters

TEST_F(ProfileTest, BoosterGainsReportTheStockBeforeAndSaveAllEight) {
  PlayerDataManager* p = StartProfile();
  p->BoosterCount[static_cast<size_t>(BoosterType::VBomb)] = 6;  // changed directly, as a level does
  // Cleared so that the count below covers the gain alone and not the start.
  seen.syncs = 0;

  ASSERT_TRUE(p->IncreaseBoosterData(BoosterType::Hammer, 2, ItemEarnedBy::Purchased_with_Coins));
  ASSERT_EQ(seen.itemEvents.size(), 1u);
  EXPECT_EQ(seen.itemEvents[0].type, BoosterType::Hammer);
  EXPECT_EQ(seen.itemEvents[0].earnedBy, ItemEarnedBy::Purchased_with_Coins);
  EXPECT_EQ(seen.itemEvents[0].count, 2);
  EXPECT_EQ(seen.itemEvents[0].price, 0);
  // The event carries the stock before the gain, the fresh 1, so it has to be read before the 2
  // are added.
  EXPECT_EQ(seen.itemEvents[0].before, 1);
  EXPECT_EQ(seen.syncs, 1);
  EXPECT_EQ(seen.hudRefreshes, 0);  // not in the game scene

  ReloadStoreFromDisk();
  EXPECT_EQ(Prefs::GetInt("Booster_0"), 3);
  // The 6 was set in the array without a save; it is on disk because a gain writes the whole array
  // and not just its own kind.
  EXPECT_EQ(Prefs::GetInt("Booster_4"), 6);  // all eight were written

  inGameScene = true;
  // UpdateBoosterData sets the stock to 4 rather than adding 4, and in the game scene it refreshes
  // the display.
  p->UpdateBoosterData(BoosterType::CandyPack, 4);
  EXPECT_EQ(seen.hudRefreshes, 1);
}

// One call of IncreaseBoosterData: add may be negative, and stock is what must remain. For kinds
// without a stock, start and stock are not used.
struct BoosterCase {
  const char* name;
  BoosterType type;
  int32_t start;
  int32_t add;
  bool accepted;
  int32_t stock;
};

class BoosterArithmeticTest : public ProfileTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterArithmeticTest, IncreaseBoosterData) {
  const BoosterCase& c = GetParam();
  PlayerDataManager* p = StartProfile();
  // BoosterCount has a slot for the kinds below kBoosterKinds alone. For the others, indexing the
  // array would read outside it, so they are checked by comparing the whole array.
  const bool stocked = static_cast<int>(c.type) < PlayerDataManager::kBoosterKinds;
  if (stocked) p->UpdateBoosterData(c.type, c.start);
  const auto stocksBefore = p->BoosterCount;
  seen.itemEvents.clear();

  EXPECT_EQ(p->IncreaseBoosterData(c.type, c.add, ItemEarnedBy::Event_Reward), c.accepted);
  // A refused change must not be reported as earned.
  EXPECT_EQ(seen.itemEvents.size(), c.accepted ? 1u : 0u);
  if (!stocked) {
    EXPECT_EQ(p->BoosterCount, stocksBefore);
    return;
  }
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(c.type)], c.stock);
  EXPECT_EQ(Relaunch()->BoosterCount[static_cast<size_t>(c.type)], c.stock);
}

// A spend is refused whole when it goes beyond the stock: 2 with -3 stays 2, while 2 with -2 gives
// 0. The lowest int32 has no positive counterpart, so a check that negates it would overflow. From
// kMax - 1 a gain of 10 is accepted and stops at kMax.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoosterArithmeticTest,
    ::testing::Values(BoosterCase{"Add", BoosterType::HBomb, 1, 3, true, 4},
                      BoosterCase{"SpendWithinStock", BoosterType::PrePlusMove, 5, -2, true, 3},
                      BoosterCase{"SpendWholeStock", BoosterType::Shuffle, 2, -2, true, 0},
                      BoosterCase{"SpendBeyondStockRefused", BoosterType::PreHBomb, 2, -3, false, 2},
                      BoosterCase{"SpendLargestRefused", BoosterType::CandyPack, 2,
                                  std::numeric_limits<int32_t>::min(), false, 2},
                      BoosterCase{"AddSaturates", BoosterType::PreSimpleBomb, kMax - 1, 10, true, kMax},
                      BoosterCase{"KindWithoutStockRefused", BoosterType::NONE, 0, 1, false, 0},
                      BoosterCase{"MaxRefused", BoosterType::Max, 0, 1, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// Coins and boosters are returned by a single GiveBack, and a kill must not leave one without the
// other on disk.
TEST_F(ProfileTest, WhatAnUnplayableLevelTookComesBackInOneWrite) {
  PlayerDataManager* p = StartProfile();
  p->SetCoin(10);
  p->UpdateBoosterData(BoosterType::Hammer, 1);
  p->UpdateBoosterData(BoosterType::PrePlusMove, 0);
  std::vector<std::array<int32_t, 3>> onDisk;
  // Replaces the fixture's hook. Reloading the store drops whatever was not saved, so each entry
  // shows what was on disk at that sync, and the number of entries shows how often one was made.
  p->hooks.syncUserDataToServer = [&onDisk] {
    ReloadStoreFromDisk();
    onDisk.push_back({Prefs::GetInt(PlayerDataManager::KEY_COIN), Prefs::GetInt("Booster_0"), Prefs::GetInt("Booster_5")});
  };

  // Taken before the call, because the negative count given for this kind must leave it as it is.
  const int32_t shuffles = p->BoosterCount[static_cast<size_t>(BoosterType::Shuffle)];
  std::array<int32_t, PlayerDataManager::kBoosterKinds> boosters{};
  boosters[static_cast<size_t>(BoosterType::Hammer)] = 2;
  boosters[static_cast<size_t>(BoosterType::PrePlusMove)] = 1;
  boosters[static_cast<size_t>(BoosterType::Shuffle)] = -4;  // never taken away
  p->GiveBack(90, boosters);
  // One entry proves one sync: coins 10 + 90 = 100, hammers 1 + 2 = 3, and the kind under
  // Booster_5 goes from 0 to 1.
  EXPECT_EQ(onDisk, (std::vector<std::array<int32_t, 3>>{{100, 3, 1}}));
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::Shuffle)], shuffles);

  // Nothing to give back writes nothing.
  p->GiveBack(0, {});
  p->GiveBack(-5, {});
  EXPECT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(Relaunch()->Coin(), 100);
}

// Price and booster must be saved together; coins gone without the booster, or the reverse, must
// not be seen at a sync.
TEST_F(ProfileTest, ABoosterBoughtForCoinsReachesTheDiskWithTheCoinsInOneWrite) {
  PlayerDataManager* p = StartProfile();
  p->SetCoin(5);
  p->UpdateBoosterData(BoosterType::PreHBomb, 0);
  // What a kill at each sync would leave on disk.
  std::vector<std::pair<int32_t, int32_t>> onDisk;
  // The list is captured by reference, so it has to outlive every call of the hook.
  p->hooks.syncUserDataToServer = [&onDisk] {
    ReloadStoreFromDisk();
    onDisk.emplace_back(Prefs::GetInt(PlayerDataManager::KEY_COIN), Prefs::GetInt("Booster_6"));
  };

  ASSERT_TRUE(p->BuyBoosterWithCoin(BoosterType::PreHBomb, 3));
  // A price of 3 from 5 leaves 2, and the form without a count adds one booster to the stock of 0.
  EXPECT_EQ(onDisk, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
  EXPECT_EQ(p->Coin(), 2);

  struct Refusal {
    const char* name;
    BoosterType type;
    int32_t price;
  };
  // With 2 coins left, the first row costs one too many. A negative price would pay the buyer, and
  // Move5 has no stock to put the purchase in.
  for (const Refusal& r : {Refusal{"AboveBalance", BoosterType::PreHBomb, 3}, Refusal{"Negative", BoosterType::Hammer, -1},
                           Refusal{"NoStock", BoosterType::Move5, 1}}) {
    SCOPED_TRACE(r.name);
    const auto stocks = p->BoosterCount;
    EXPECT_FALSE(p->BuyBoosterWithCoin(r.type, r.price));
    EXPECT_EQ(p->Coin(), 2);
    EXPECT_EQ(p->BoosterCount, stocks);
  }
  // Still the single entry of the accepted purchase: a refusal does not sync.
  EXPECT_EQ(onDisk.size(), 1u);

  PlayerDataManager* again = Relaunch();
  EXPECT_EQ(again->Coin(), 2);
  EXPECT_EQ(again->BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)], 1);
}

// The form with a count and a source adds several at once and also reports them.
TEST_F(ProfileTest, AnOfferOfSeveralBoostersIsPaidAndStockedInOneWriteAndReportedAsEarned) {
  PlayerDataManager* p = StartProfile();
  p->SetCoin(200);
  p->UpdateBoosterData(BoosterType::VBomb, 2);
  std::vector<std::pair<int32_t, int32_t>> onDisk;
  p->hooks.syncUserDataToServer = [&onDisk] {
    ReloadStoreFromDisk();
    onDisk.emplace_back(Prefs::GetInt(PlayerDataManager::KEY_COIN), Prefs::GetInt("Booster_4"));
  };
  // Drops the events of the preparation, so that the purchase must be the single one seen.
  seen.itemEvents.clear();

  ASSERT_TRUE(p->BuyBoosterWithCoin(BoosterType::VBomb, 176, 10, ItemEarnedBy::Purchased_with_Coins));
  // 200 - 176 = 24 coins and 2 + 10 = 12 boosters, both in the same entry.
  EXPECT_EQ(onDisk, (std::vector<std::pair<int32_t, int32_t>>{{24, 12}}));
  ASSERT_EQ(seen.itemEvents.size(), 1u);
  EXPECT_EQ(seen.itemEvents[0].type, BoosterType::VBomb);
  EXPECT_EQ(seen.itemEvents[0].earnedBy, ItemEarnedBy::Purchased_with_Coins);
  EXPECT_EQ(seen.itemEvents[0].count, 10);
  EXPECT_EQ(seen.itemEvents[0].before, 2);

  // The price of 1 could be paid, so it is the negative count that refuses this one; the next
  // fails because 25 is one more than the balance of 24.
  EXPECT_FALSE(p->BuyBoosterWithCoin(BoosterType::VBomb, 1, -1, ItemEarnedBy::Purchased_with_Coins));
  EXPECT_FALSE(p->BuyBoosterWithCoin(BoosterType::VBomb, 25, 3, ItemEarnedBy::Purchased_with_Coins));
  EXPECT_EQ(p->Coin(), 24);
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::VBomb)], 12);
  EXPECT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(seen.itemEvents.size(), 1u);
}

// A mixed bundle is paid for with coins and may hold coins itself. The whole must reach the file
// in one write, and each part granted is then reported like a reward.
TEST_F(ProfileTest, RewardsBoughtForCoinsReachTheDiskWithTheCoinsInOneWriteAndAreReportedAsGrants) {
  PlayerDataManager* p = StartProfile();
  p->SetCoin(10);
  // What a kill after each write of the file would leave: coins, hammers, pre-level line bombs.
  std::vector<std::array<int32_t, 3>> onDisk;
  // Hooks the write of the file itself and not the sync, so that even a write without a sync would
  // add an entry.
  Prefs::SetAfterWriteForTests([&onDisk] {
    ReloadStoreFromDisk();
    onDisk.push_back({Prefs::GetInt(PlayerDataManager::KEY_COIN), Prefs::GetInt("Booster_0"), Prefs::GetInt("Booster_6")});
  });
  seen.coinEvents.clear();
  seen.itemEvents.clear();
  seen.holds.clear();

  // The shuffle (16) is no reward: it is passed over.
  ASSERT_TRUE(p->BuyRewardsWithCoin(5,
                                    {{ServerItemIndex::Coin, 3}, {ServerItemIndex::BoosterHammer, 2},
                                     {ServerItemIndex::BoosterShuffle, 1}, {ServerItemIndex::PreBoosterHBomb, 1}},
                                    ItemEarnedBy::BonusBox, 7, true));
  // 10 - 5 + 3 = 8 coins, 1 + 2 = 3 hammers and 1 + 1 = 2 of Booster_6, all in one entry.
  EXPECT_EQ(onDisk, (std::vector<std::array<int32_t, 3>>{{8, 3, 2}}));
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::Shuffle)], 1);
  ASSERT_EQ(seen.coinEvents.size(), 1u);
  EXPECT_EQ(seen.coinEvents[0].gid, 7);
  // The event starts from 5, the balance once the price is paid, so that before plus count gives
  // after.
  EXPECT_EQ(seen.coinEvents[0].before, 5);
  EXPECT_EQ(seen.coinEvents[0].count, 3);
  EXPECT_EQ(seen.coinEvents[0].after, 8);
  // The last argument of the purchase is passed on with the coin grant.
  EXPECT_EQ(seen.holds, std::vector<bool>{true});
  ASSERT_EQ(seen.itemEvents.size(), 2u);
  EXPECT_EQ(seen.itemEvents[0].type, BoosterType::Hammer);
  EXPECT_EQ(seen.itemEvents[0].earnedBy, ItemEarnedBy::BonusBox);
  EXPECT_EQ(seen.itemEvents[1].type, BoosterType::PreHBomb);

  struct Refusal {
    const char* name;
    int32_t price;
    int32_t count;
  };
  // The first row costs 9 with 8 in hand; the 2 coins in the bundle must not help to pay for it.
  // In the last row one negative count refuses the whole purchase, its valid coin part included.
  for (const Refusal& r : {Refusal{"AboveBalance", 9, 1}, Refusal{"NegativePrice", -1, 1},
                           Refusal{"NegativeCount", 1, -1}}) {
    SCOPED_TRACE(r.name);
    const auto stocks = p->BoosterCount;
    EXPECT_FALSE(p->BuyRewardsWithCoin(r.price, {{ServerItemIndex::Coin, 2}, {ServerItemIndex::BoosterHammer, r.count}},
                                       ItemEarnedBy::BonusBox, 7, true));
    EXPECT_EQ(p->Coin(), 8);
    EXPECT_EQ(p->BoosterCount, stocks);
  }
  // The hook belongs to the store and not to this test, and it holds a reference to the local
  // list, so it has to be removed before the test ends.
  Prefs::SetAfterWriteForTests(nullptr);
  EXPECT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(seen.coinEvents.size(), 1u);
  EXPECT_EQ(seen.itemEvents.size(), 2u);
}

// Setting a stock to -5 gives 0. Kinds without a stock change nothing, and the cast -1 checks that
// a negative number is not used as an index.
TEST_F(ProfileTest, UpdateBoosterDataClampsAtZeroAndIgnoresKindsWithoutStock) {
  PlayerDataManager* p = StartProfile();
  p->UpdateBoosterData(BoosterType::Hammer, -5);
  EXPECT_EQ(p->BoosterCount[0], 0);
  const auto stocks = p->BoosterCount;
  p->UpdateBoosterData(BoosterType::Move5, 9);
  p->UpdateBoosterData(static_cast<BoosterType>(-1), 9);
  EXPECT_EQ(p->BoosterCount, stocks);
  // The 0 must have been saved, since an absent key would come back as the default 1.
  EXPECT_EQ(Relaunch()->BoosterCount[0], 0);
}

// Two mappings of booster kinds to positions, and the flags that mark a pack as bought.
TEST_F(ProfileTest, BoosterPositionsAndPackFlags) {
  PlayerDataManager* p = StartProfile();
  struct Row {
    BoosterType type;
    bool needException;
    // The expected position; -1 stands for a kind that has none.
    int ui;
  };
  // PrePlusMove has no position in the ordinary order and takes 0 once needException is set, the
  // same number as Hammer. The result therefore means something only together with the flag.
  for (const Row& r : {Row{BoosterType::Hammer, false, 0}, Row{BoosterType::CandyPack, false, 1},
                       Row{BoosterType::HBomb, false, 2}, Row{BoosterType::VBomb, false, 3},
                       Row{BoosterType::Shuffle, false, 4}, Row{BoosterType::PrePlusMove, false, -1},
                       Row{BoosterType::PrePlusMove, true, 0}, Row{BoosterType::NONE, false, -1}}) {
    EXPECT_EQ(p->GetBoosterUiIndexesFromBoosterType(r.type, r.needException), r.ui) << static_cast<int>(r.type);
  }
  EXPECT_EQ(PlayerDataManager::GetPreBoosterIndex(BoosterType::PrePlusMove), 0);
  EXPECT_EQ(PlayerDataManager::GetPreBoosterIndex(BoosterType::PreHBomb), 1);
  EXPECT_EQ(PlayerDataManager::GetPreBoosterIndex(BoosterType::PreSimpleBomb), 2);
  // A kind that is not used before a level also gives 0, so callers cannot tell it from
  // PrePlusMove by the result.
  EXPECT_EQ(PlayerDataManager::GetPreBoosterIndex(BoosterType::Hammer), 0);

  // Each pack sets its own key to 1, made of the prefix BuyBoosterV2 and the pack's name, both in
  // the store and in the map for the server.
  p->SetBuyBoosterPack(BoosterPackType::Hammer);
  p->SetBuyBoosterPack(BoosterPackType::ValentinePack_2);
  EXPECT_EQ(p->dicSyncToServerEtc,
            (std::map<std::string, int32_t>{{"BuyBoosterV2Hammer", 1}, {"BuyBoosterV2ValentinePack_2", 1}}));
  ReloadStoreFromDisk();
  EXPECT_EQ(Prefs::GetInt("BuyBoosterV2Hammer"), 1);
  EXPECT_EQ(Prefs::GetInt("BuyBoosterV2ValentinePack_2"), 1);
}

// --- reward grants

TEST_F(ProfileTest, RewardServerItemGrantsByTheItemTable) {
  // Item -> what it grants: the coin balance (-1) or a stock.
  struct Row {
    int item;
    // From 0 up this is an index into BoosterCount.
    int grants;  // -2 nothing
  };
  // Items 7 and 8 fill stocks 0 and 1, and 17 to 21 fill 3 to 7. Stock 2 has no item here, and
  // numbers between and beyond the known ones must be ignored.
  const std::vector<Row> table = {
      {-1, -2}, {0, -2}, {1, -1}, {2, -2}, {6, -2}, {7, 0}, {8, 1}, {9, -2}, {15, -2}, {16, -2},
      {17, 3},  {18, 4}, {19, 5}, {20, 6}, {21, 7}, {22, -2}, {23, -2}};
  PlayerDataManager* p = StartProfile();
  for (const Row& row : table) {
    // One manager serves all rows and its stocks keep growing, so every row compares with the
    // state just before it.
    const int32_t coins = p->Coin();
    const auto stocks = p->BoosterCount;
    seen.coinEvents.clear();
    seen.itemEvents.clear();
    seen.holds.clear();
    p->RewardServerItem(static_cast<ServerItemIndex>(row.item), 2, ItemEarnedBy::CS_Reward, 12, true);

    auto expectedStocks = stocks;
    // The whole array is compared, so a grant that reached the wrong stock as well would fail.
    if (row.grants >= 0) expectedStocks[static_cast<size_t>(row.grants)] += 2;
    EXPECT_EQ(p->BoosterCount, expectedStocks) << "item " << row.item;
    EXPECT_EQ(p->Coin(), coins + (row.grants == -1 ? 2 : 0)) << "item " << row.item;
    EXPECT_EQ(seen.coinEvents.size(), row.grants == -1 ? 1u : 0u) << "item " << row.item;
    EXPECT_EQ(seen.itemEvents.size(), row.grants >= 0 ? 1u : 0u) << "item " << row.item;
    // The last argument is handed on for coins alone; a booster or an ignored item records no
    // hold.
    EXPECT_EQ(seen.holds, row.grants == -1 ? std::vector<bool>{true} : std::vector<bool>{}) << "item " << row.item;
  }

  // The coin event carries the level, both balances and the source.
  p->SetCoin(5);
  seen.coinEvents.clear();
  p->RewardServerItem(ServerItemIndex::Coin, 20, ItemEarnedBy::Daily_Spin_Bonus, 31, false);
  ASSERT_EQ(seen.coinEvents.size(), 1u);
  const auto& e = seen.coinEvents[0];
  EXPECT_EQ(e.gid, 31);
  EXPECT_EQ(e.before, 5);
  EXPECT_EQ(e.count, 20);
  EXPECT_EQ(e.after, 25);
  EXPECT_EQ(e.earnedBy, ItemEarnedBy::Daily_Spin_Bonus);

  // A negative grant takes nothing away, of coins or of a stock.
  const auto stocks = p->BoosterCount;
  // The coins stay at the 25 reached above, and the hammers at their count: a reward can add but
  // not take.
  p->RewardServerItem(ServerItemIndex::Coin, -10, ItemEarnedBy::CS_Reward, -1, true);
  p->RewardServerItem(ServerItemIndex::BoosterHammer, -1, ItemEarnedBy::CS_Reward, -1, true);
  EXPECT_EQ(p->Coin(), 25);
  EXPECT_EQ(p->BoosterCount, stocks);

  EXPECT_EQ(PlayerDataManager::GetRewardCountValue(ServerItemIndex::BoosterHammer, 3), "x 3");
  // The count is written as it stands, negative or not, and the item does not change the text.
  EXPECT_EQ(PlayerDataManager::GetRewardCountValue(ServerItemIndex::None, -1), "x -1");
}

// Shuffle has a stock, but its server item is not one that is granted, so this form refuses it
// where the one taking a BoosterType would not.
TEST_F(ProfileTest, ServerItemBoosterGainGoesThroughTheItemTable) {
  PlayerDataManager* p = StartProfile();
  EXPECT_TRUE(p->IncreaseBoosterData(ServerItemIndex::PreBoosterHBomb, 2, ItemEarnedBy::Package_Product));
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::PreHBomb)], 3);
  EXPECT_FALSE(p->IncreaseBoosterData(ServerItemIndex::BoosterShuffle, 2, ItemEarnedBy::Package_Product));
  EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::Shuffle)], 1);
}

// --- level progress

struct LevelCase {
  // A clear of level gid by a player whose stored state is current and allCleared, with the state
  // and the two flags that must follow.
  const char* name;
  int32_t current;
  bool allCleared;
  int month, day;  // local date of the clear
  int32_t gid;
  int32_t levelAfter;
  bool allClearedAfter;
  // Set when the clear counts as one of a bonus level; season is the same for a season level
  // during its event.
  bool bonus;
  bool season;
};

class LevelProgressTest : public ProfileTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelProgressTest, UpdateLevelScore) {
  const LevelCase& c = GetParam();
  Prefs::SetInt("LocalGid", c.current);
  Prefs::SetInt("AllClearedLevel", c.allCleared ? 1 : 0);
  // Fixed before the start, so that both the start and the clear see this date. At 11:00 UTC the
  // local date is still the same one for offsets of less than 13 hours ahead.
  engine::Clock::SetFixed(engine::DateTime(2026, c.month, c.day, 11, 0, 0, engine::DateTimeKind::Utc), kUtcOffset);
  PlayerDataManager* p = StartProfile();
  seen.syncs = 0;

  p->UpdateLevelScore(c.gid, 1000, 2);
  EXPECT_EQ(p->CurrentLevelNo, c.levelAfter);
  EXPECT_EQ(p->AllLevelCleared, c.allClearedAfter);
  EXPECT_EQ(p->isBonusLevelClear, c.bonus);
  EXPECT_EQ(p->isSeansonSpinEventLevelClear, c.season);
  // One sync follows every clear, even a replay that moves nothing.
  EXPECT_EQ(seen.syncs, 1);

  PlayerDataManager* again = Relaunch();
  EXPECT_EQ(again->CurrentLevelNo, c.levelAfter);
  EXPECT_EQ(again->AllLevelCleared, c.allClearedAfter);
}

// The level moves on when gid equals the current one: 4 gives 5, while 3 or 9 at level 7 leave 7.
// At the limit of 40 the first clear sets the cleared flag and still counts as a bonus; the second
// counts as nothing. Level 20 on 22 December is a bonus level, and the season flag then stays off.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgressTest,
    ::testing::Values(LevelCase{"Newest", 4, false, 3, 10, 4, 5, false, false, false},
                      LevelCase{"BonusLevel", 10, false, 3, 10, 10, 11, false, true, false},
                      LevelCase{"SeasonLevelInEvent", 15, false, 12, 1, 15, 16, false, false, true},
                      LevelCase{"SeasonLevelOutsideEvent", 15, false, 3, 10, 15, 16, false, false, false},
                      LevelCase{"BonusWinsOverSeason", 20, false, 12, 22, 20, 21, false, true, false},
                      LevelCase{"LastLevel", 40, false, 3, 10, 40, 40, true, true, false},
                      LevelCase{"LastLevelAgain", 40, true, 3, 10, 40, 40, true, false, false},
                      LevelCase{"Replay", 7, false, 3, 10, 3, 7, false, false, false},
                      LevelCase{"AboveCurrent", 7, false, 3, 10, 9, 7, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Level 40 is the last one under the fixture's usual limit; with 60 it is an ordinary level and
// leads to 41.
TEST_F(ProfileTest, LevelLimitFollowsTheServerTables) {
  maxLevel = 60;
  Prefs::SetInt("LocalGid", 40);
  PlayerDataManager* p = StartProfile();
  p->UpdateLevelScore(40, 10, 1);
  EXPECT_EQ(p->CurrentLevelNo, 41);
  EXPECT_FALSE(p->AllLevelCleared);

  // The table sync raised the level and saves it without a clear.
  p->CurrentLevelNo = 45;
  p->SaveCurrentLevel();
  EXPECT_EQ(Relaunch()->CurrentLevelNo, 45);
}

// The level values the store holds under `header` ("LvS", "LvP"), by level.
std::map<int32_t, int32_t> StoredLevels(const std::string& header) {
  // Read from the store and not from the manager, so callers see which entries exist under the
  // header.
  std::map<int32_t, int32_t> levels;
  // The underscore keeps the older single text, stored under the bare header, out of the list. For
  // "LvS_12" the text after the first four characters gives level 12; anything but a number there
  // makes stoi throw and the test fail.
  for (const std::string& key : Prefs::KeysStartingWith(header + "_"))
    levels[std::stoi(key.substr(header.size() + 1))] = Prefs::GetInt(key);
  return levels;
}

// The older form is one array per table, where position 0 stands for level 1. The start splits it
// into one key per level and removes the text.
TEST_F(ProfileTest, LevelScoresKeepTheBestInAnEntryPerLevelAndTheOneTextOfBeforeMovesIntoThem) {
  Prefs::SetString("LvS", "[120,300]");
  Prefs::SetString("LvP", "[1,3]");
  Prefs::SetInt("LocalGid", 3);
  // Saved here so that the older texts are really on disk before the start has to remove them.
  ASSERT_TRUE(Prefs::Save());
  PlayerDataManager* p = StartProfile();
  EXPECT_EQ(p->dicPlayedLevelScore, (std::map<int32_t, int32_t>{{1, 120}, {2, 300}}));
  // Moved by the start's own write.
  ReloadStoreFromDisk();
  EXPECT_FALSE(Prefs::HasKey("LvS"));
  EXPECT_FALSE(Prefs::HasKey("LvP"));
  EXPECT_EQ(StoredLevels("LvS"), (std::map<int32_t, int32_t>{{1, 120}, {2, 300}}));
  EXPECT_EQ(StoredLevels("LvP"), (std::map<int32_t, int32_t>{{1, 1}, {2, 3}}));

  p->UpdateLevelScore(3, 900, 2);
  // Level 2 keeps 300 points and 3 stars against 100 and 1, and the current level stays where the
  // clear of 3 put it.
  p->UpdateLevelScore(2, 100, 1);  // a worse replay keeps the best
  ReloadStoreFromDisk();
  EXPECT_EQ(StoredLevels("LvS"), (std::map<int32_t, int32_t>{{1, 120}, {2, 300}, {3, 900}}));
  EXPECT_EQ(StoredLevels("LvP"), (std::map<int32_t, int32_t>{{1, 1}, {2, 3}, {3, 2}}));
  EXPECT_EQ(Prefs::GetInt("LocalGid"), 4);
  EXPECT_EQ(Relaunch()->dicPlayedLevelStarPoint, (std::map<int32_t, int32_t>{{1, 1}, {2, 3}, {3, 2}}));

  // A stored level far up (under a limit as high) makes no endless list.
  maxLevel = kMax;
  Prefs::SetInt("LocalGid", kMax);
  ASSERT_TRUE(Prefs::Save());
  PlayerDataManager* q = Relaunch();
  q->UpdateLevelScore(1, 5, 1);
  q->UpdateLevelScore(kMax, 5, 1);
  // The entries are still those of levels 1 to 3: the clear at kMax adds none, and no entries are
  // made for the levels in between.
  EXPECT_EQ(StoredLevels("LvS").size(), 3u);
}

// Clearing the last level does not raise the current one. A load or save that went only as far as
// the levels below the current one would lose this level's score.
TEST_F(ProfileTest, TheLastLevelKeepsItsScoreAndStarsOnceAllAreCleared) {
  // The store as a player on the last level had it before: one array per table.
  nlohmann::json scores = nlohmann::json::array();
  nlohmann::json stars = nlohmann::json::array();
  std::map<int32_t, int32_t> bestScores, mostStars;
  // Stops one short of maxLevel, since the last level is not yet cleared. The values differ from
  // level to level, with stars running 2, 3, 1, so a shift by one position would be noticed.
  for (int32_t level = 1; level < maxLevel; ++level) {
    scores.push_back(level * 10);
    stars.push_back(1 + level % 3);
    bestScores[level] = level * 10;
    mostStars[level] = 1 + level % 3;
  }
  Prefs::SetString("LvS", scores.dump());
  Prefs::SetString("LvP", stars.dump());
  Prefs::SetInt("LocalGid", maxLevel);
  PlayerDataManager* p = StartProfile();
  EXPECT_EQ(p->dicPlayedLevelScore, bestScores);
  p->UpdateLevelScore(maxLevel, 5000, 2);
  ASSERT_TRUE(p->AllLevelCleared);
  ASSERT_EQ(p->CurrentLevelNo, maxLevel);

  // The expected maps grow by the last level alone; the rest must come through the move and the
  // relaunch unchanged.
  bestScores[maxLevel] = 5000;
  mostStars[maxLevel] = 2;
  PlayerDataManager* again = Relaunch();
  EXPECT_EQ(again->dicPlayedLevelScore, bestScores);
  EXPECT_EQ(again->dicPlayedLevelStarPoint, mostStars);
  EXPECT_EQ(StoredLevels("LvS"), bestScores);
  EXPECT_EQ(StoredLevels("LvP"), mostStars);

  // A better replay of the last level, then a worse one: the best stays.
  again->UpdateLevelScore(maxLevel, 7000, 3);
  again->UpdateLevelScore(maxLevel, 10, 1);
  // The replay with 10 points and 1 star comes last, so it would win if the newest result were
  // kept.
  bestScores[maxLevel] = 7000;
  mostStars[maxLevel] = 3;
  PlayerDataManager* third = Relaunch();
  EXPECT_EQ(third->dicPlayedLevelScore, bestScores);
  EXPECT_EQ(third->dicPlayedLevelStarPoint, mostStars);
}

// --- pay, step package, slot gauge, daily bonus

TEST_F(ProfileTest, PayInformationAndStepPackage) {
  PlayerDataManager* p = StartProfile();
  EXPECT_FALSE(p->IsPayUser());
  // The threshold itself counts as high: level 3 with a threshold of 3 is enough.
  p->NonPayingUserLevelThreshold = 3;
  p->CurrentLevelNo = 3;
  EXPECT_TRUE(p->IsHighLevelNonPayingUser());

  // These fields are plain members; nothing of them is stored until SavePayInfo.
  p->PayCount += 1;
  p->EnabledDoubleShopCoin = true;
  p->PayTotalDollar += 2.99f;
  p->LastPayUnixTimeStamp = 1773147600;
  p->SavePayInfo();
  EXPECT_TRUE(p->IsPayUser());
  // One payment ends this state although the level has not changed.
  EXPECT_FALSE(p->IsHighLevelNonPayingUser());
  // Six steps from 0 end at 4, where the index stops.
  for (int i = 0; i < 6; ++i) p->IncStepPackageIndex();
  EXPECT_EQ(p->StepPackageIndex, 4);

  PlayerDataManager* q = Relaunch();
  EXPECT_EQ(q->PayCount, 1);
  EXPECT_FLOAT_EQ(q->PayTotalDollar, 2.99f);
  EXPECT_EQ(q->LastPayUnixTimeStamp, 1773147600);
  EXPECT_TRUE(q->EnabledDoubleShopCoin);
  EXPECT_EQ(q->StepPackageIndex, 4);

  // An index already at the largest number does not wrap.
  q->StepPackageIndex = kMax;
  // Adding 1 before comparing would overflow here, so the limit has to be tested first; the index
  // falls back to 4.
  q->IncStepPackageIndex();
  EXPECT_EQ(q->StepPackageIndex, 4);
}

// Three times are stored as text and must read back in the same form whatever the machine's
// culture is.
TEST_F(ProfileTest, DailyBonusAndSessionTimesUseTheFixedTextForm) {
  PlayerDataManager* p = StartProfile();
  p->LoadLastDailyBonusDate();
  // Without a stored date the last bonus counts as a day old, so a new player is not taken to have
  // had today's.
  EXPECT_EQ(p->lastRecvDailyBonusDateTime, engine::Clock::Now().AddDays(-1));

  p->SetDailyBonusReceived();
  PlayerDataManager::SetSessionStartDateTimeString();
  // Separates the session's start from its end by 90 seconds, so mixed-up keys would show.
  engine::Clock::Advance(90);
  PlayerDataManager::SetSessionEndDateTimeString();

  PlayerDataManager* q = Relaunch();
  EXPECT_EQ(Prefs::GetString("LastDailyBonus"), kLocalStart);
  q->LoadLastDailyBonusDate();
  EXPECT_EQ(q->lastRecvDailyBonusDateTime, *DateTimeText::Parse(kLocalStart));
  EXPECT_EQ(PlayerDataManager::GetSessionStartDateTimeString(), kLocalStart);
  EXPECT_EQ(PlayerDataManager::GetSessionEndDateTimeString(), "2026-03-10T13:01:30");
}

// --- a kill right after each write loses nothing

struct KillCase {
  // A change and the check for it. The check gets the manager of the next start and not the one
  // that was written to.
  const char* name;
  std::function<void(PlayerDataManager*)> write;
  std::function<void(PlayerDataManager*)> check;
};

class KillAfterWriteTest : public ProfileTest, public ::testing::WithParamInterface<KillCase> {};

// No save is asked for between the two calls, so every write under test has to save by itself.
TEST_P(KillAfterWriteTest, NothingIsLost) {
  PlayerDataManager* p = StartProfile();
  GetParam().write(p);
  GetParam().check(Relaunch());
}

// BoosterCount is indexed by the number of the kind; callers pass kinds that have a stock.
size_t Index(BoosterType t) { return static_cast<size_t>(t); }

// The expected values count from a fresh profile: 30 - 9 = 21 coins, and hammers 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Writes, KillAfterWriteTest,
    ::testing::Values(
        KillCase{"CoinReward",
                 [](PlayerDataManager* p) { p->RewardServerItem(ServerItemIndex::Coin, 50, ItemEarnedBy::Daily_Bonus, 1, false); },
                 [](PlayerDataManager* p) { EXPECT_EQ(p->Coin(), 50); }},
        KillCase{"CoinSpend",
                 [](PlayerDataManager* p) {
                   p->IncreaseCoin(30);
                   p->DecreaseCoin(9);
                 },
                 [](PlayerDataManager* p) { EXPECT_EQ(p->Coin(), 21); }},
        KillCase{"BoosterReward",
                 [](PlayerDataManager* p) {
                   p->RewardServerItem(ServerItemIndex::BoosterHammer, 2, ItemEarnedBy::BonusBox, 1, false);
                 },
                 [](PlayerDataManager* p) { EXPECT_EQ(p->BoosterCount[Index(BoosterType::Hammer)], 3); }},
        KillCase{"BoosterUsedInALevel",
                 [](PlayerDataManager* p) {
                   p->BoosterCount[Index(BoosterType::Shuffle)] -= 1;
                   // A level changes the array directly, so without this call the used booster
                   // would be back after a kill.
                   p->SaveBoosterData();
                 },
                 [](PlayerDataManager* p) { EXPECT_EQ(p->BoosterCount[Index(BoosterType::Shuffle)], 0); }},
        KillCase{"LevelClear", [](PlayerDataManager* p) { p->UpdateLevelScore(1, 700, 3); },
                 [](PlayerDataManager* p) {
                   EXPECT_EQ(p->CurrentLevelNo, 2);
                   EXPECT_EQ(p->dicPlayedLevelScore.at(1), 700);
                   EXPECT_EQ(p->dicPlayedLevelStarPoint.at(1), 3);
                 }},
        KillCase{"LevelRaisedByTheTableSync",
                 [](PlayerDataManager* p) {
                   p->CurrentLevelNo = 12;
                   p->AllLevelCleared = true;
                   // The level and the cleared flag are set as fields and saved together, with no
                   // clear and no score.
                   p->SaveCurrentLevel();
                 },
                 [](PlayerDataManager* p) {
                   EXPECT_EQ(p->CurrentLevelNo, 12);
                   EXPECT_TRUE(p->AllLevelCleared);
                 }},
        KillCase{"Purchase",
                 [](PlayerDataManager* p) {
                   p->PayCount = 2;
                   p->PayTotalDollar = 5.98f;
                   p->SavePayInfo();
                 },
                 [](PlayerDataManager* p) {
                   EXPECT_EQ(p->PayCount, 2);
                   EXPECT_FLOAT_EQ(p->PayTotalDollar, 5.98f);
                 }},
        KillCase{"StepPackage", [](PlayerDataManager* p) { p->IncStepPackageIndex(); },
                 [](PlayerDataManager* p) { EXPECT_EQ(p->StepPackageIndex, 1); }},
        KillCase{"BoosterPack",
                 [](PlayerDataManager* p) { p->SetBuyBoosterPack(BoosterPackType::CandyPack2); },
                 [](PlayerDataManager*) { EXPECT_EQ(Prefs::GetInt("BuyBoosterV2CandyPack2"), 1); }},
        KillCase{"SlotGauge",
                 [](PlayerDataManager* p) {
                   p->SlotLuckyGaugeValue = 7;
                   // The gauge value is likewise a plain field that waits for this call.
                   p->SaveSlotGameData();
                 },
                 [](PlayerDataManager* p) { EXPECT_EQ(p->SlotLuckyGaugeValue, 7); }},
        KillCase{"DailyBonus", [](PlayerDataManager* p) { p->SetDailyBonusReceived(); },
                 [](PlayerDataManager* p) {
                   p->LoadLastDailyBonusDate();
                   // The clock does not move over the relaunch, so the stored time equals the
                   // present one.
                   EXPECT_EQ(p->lastRecvDailyBonusDateTime, engine::Clock::Now());
                 }},
        KillCase{"DeviceId", [](PlayerDataManager*) { EXPECT_FALSE(PlayerDataManager::GetDeviceID().empty()); },
                 [](PlayerDataManager*) { EXPECT_EQ(Prefs::GetString("Device"), engine::Device::UniqueId()); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A write that cannot reach the disk (a full or broken data folder) keeps
// the value in memory, and the next write takes it to disk with its own.
TEST_F(ProfileTest, FailedSaveIsCaughtUpByTheNextWrite) {
  PlayerDataManager* p = StartProfile();
  dir.Write("blocked", "a file, not a folder");
  // The path leads through an ordinary file, so the folder cannot be made and the save has to
  // fail.
  engine::DataFolder::SetPath((dir.Path() / "blocked" / "data").string());
  tests::ExpectErrorLog logged("prefs: save failed");
  // The gain is accepted although its save fails; the result tells whether the amount was valid,
  // not whether it reached the disk.
  EXPECT_TRUE(p->IncreaseCoin(40));
  EXPECT_EQ(p->Coin(), 40);

  engine::DataFolder::SetPath(dir.Path().string());
  // Grants a booster and no coins. The 40 coins must go along with its save, so the store has to
  // write all it holds and not merely the changed key.
  p->RewardServerItem(ServerItemIndex::BoosterVBomb, 1, ItemEarnedBy::BonusBox, 1, false);
  PlayerDataManager* q = Relaunch();
  EXPECT_EQ(q->Coin(), 40);
  EXPECT_EQ(q->BoosterCount[Index(BoosterType::VBomb)], 2);
}

// --- stored texts that do not read back

struct UnreadableCase {
  // A stored text of one key, and what the manager must show after a start that could not use it.
  const char* name;
  std::function<void()> store;
  std::function<void(PlayerDataManager*)> check;
};

class UnreadableStoredTextTest : public ProfileTest, public ::testing::WithParamInterface<UnreadableCase> {};

// The start must get through with the value it would use if the key were absent, except where the
// text turns out to be readable after all.
TEST_P(UnreadableStoredTextTest, TakesTheAbsentDefault) {
  GetParam().store();
  PlayerDataManager* p = StartProfile();
  GetParam().check(p);
}

// Dates, JSON lists and numbers each have their own way of failing. A text counts as a whole: one
// bad part costs the list, not just the part.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableStoredTextTest,
    ::testing::Values(
        UnreadableCase{"DailyBonusNotADate", [] { Prefs::SetString("LastDailyBonus", "yesterday"); },
                       [](PlayerDataManager* p) {
                         // The start does not load this date, so the checks on it have to ask for
                         // it.
                         p->LoadLastDailyBonusDate();
                         EXPECT_EQ(p->lastRecvDailyBonusDateTime, engine::Clock::Now().AddDays(-1));
                       }},
        UnreadableCase{"DailyBonusOtherCulture", [] { Prefs::SetString("LastDailyBonus", "10.03.2026 09:15:00"); },
                       [](PlayerDataManager* p) {
                         p->LoadLastDailyBonusDate();
                         EXPECT_EQ(p->lastRecvDailyBonusDateTime, engine::Clock::Now().AddDays(-1));
                       }},
        UnreadableCase{"DailyBonusOldGeneralForm", [] { Prefs::SetString("LastDailyBonus", "3/9/2026 5:30:00 PM"); },
                       [](PlayerDataManager* p) {
                         // An older form that still reads, month first: 3/9 is 9 March, and 5:30
                         // PM becomes 17:30.
                         p->LoadLastDailyBonusDate();
                         EXPECT_EQ(p->lastRecvDailyBonusDateTime, engine::DateTime(2026, 3, 9, 17, 30, 0));
                       }},
        UnreadableCase{"LastLoginNotADate", [] { Prefs::SetString("LastLoginDateTime", "2026-02-30T10:00:00"); },
                       [](PlayerDataManager* p) {
                         EXPECT_FALSE(p->IsFirstAppInstall);  // a start was recorded, its time is lost
                         EXPECT_FALSE(p->IsFirstSession);
                         EXPECT_EQ(p->lastLoginDateTime, engine::Clock::Now());
                         // The start replaces the text that did not read (February has no day 30)
                         // with its own time, so the next start finds a good one.
                         EXPECT_EQ(Prefs::GetString("LastLoginDateTime"), kLocalStart);
                       }},
        UnreadableCase{"LastLoginStoredAsNumber", [] { Prefs::SetInt("LastLoginDateTime", 5); },
                       [](PlayerDataManager* p) {
                         // The key exists, even if with the wrong type, and that alone marks an
                         // earlier start. An empty text, in the next row, does not.
                         EXPECT_FALSE(p->IsFirstAppInstall);
                         EXPECT_EQ(p->lastLoginDateTime, engine::Clock::Now());
                       }},
        UnreadableCase{"LastLoginEmptyMeansFirstInstall", [] { Prefs::SetString("LastLoginDateTime", ""); },
                       [](PlayerDataManager* p) { EXPECT_TRUE(p->IsFirstAppInstall); }},
        UnreadableCase{"ScoresNotJson", [] { Prefs::SetString("LvS", "[1,2"); },
                       [](PlayerDataManager* p) {
                         EXPECT_TRUE(p->dicPlayedLevelScore.empty());
                       }},
        UnreadableCase{"ScoresNotAnArray", [] { Prefs::SetString("LvS", R"({"1":5})"); },
                       [](PlayerDataManager* p) {
                         EXPECT_TRUE(p->dicPlayedLevelScore.empty());
                       }},
        UnreadableCase{"StarsNotIntegers", [] { Prefs::SetString("LvP", R"([3,"2",1.5])"); },
                       [](PlayerDataManager* p) {
                         // The 3 in front is a valid count, but the list is dropped whole; keeping
                         // the good parts could give stars to the wrong level.
                         EXPECT_TRUE(p->dicPlayedLevelStarPoint.empty());
                       }},
        UnreadableCase{"StarsTooLarge", [] { Prefs::SetString("LvP", "[3,4294967296]"); },
                       [](PlayerDataManager* p) {
                         // 4294967296 is 2 to the power of 32 and does not fit an int32; cut down
                         // to 32 bits it would pass as 0.
                         EXPECT_TRUE(p->dicPlayedLevelStarPoint.empty());
                       }},
        UnreadableCase{"PayTotalNotANumber",
                       [] { Prefs::SetFloat("P_Total", std::numeric_limits<float>::quiet_NaN()); },
                       [](PlayerDataManager* p) { EXPECT_EQ(p->PayTotalDollar, 0.0f); }},
        UnreadableCase{"CoinStoredAsText", [] { Prefs::SetString("CCC", "12"); },
                       [](PlayerDataManager* p) { EXPECT_EQ(p->Coin(), 0); }},
        UnreadableCase{"OfferDataNotNumbers", [] { Prefs::SetString("OfferData", "a_40_-1_"); },
                       [](PlayerDataManager* p) {
                         // The first part is no number. The offer then has the id 0, with -1 in
                         // the two other fields checked.
                         EXPECT_EQ(p->offerData.PurchaseOfferId, 0);
                         EXPECT_EQ(p->offerData.LevelOfferAppear, -1);
                         EXPECT_EQ(p->offerData.IsPurchase, -1);
                       }},
        UnreadableCase{"StarterPackOpenTimeNotADate", [] { Prefs::SetString("OpenStartPackTime", "soon"); },
                       [](PlayerDataManager* p) {
                         EXPECT_TRUE(p->GetData<StartPackData>()->IsOpenStartPackTime());
                         // The time counts as open, yet nothing of it remains.
                         EXPECT_EQ(p->GetData<StartPackData>()->RemainTime, 0);
                       }}),
    [](const auto& param) { return std::string(param.param.name); });

// --- device id, backup text, the server copy

TEST_F(ProfileTest, DeviceIdIsReadOnceAndNeverChanges) {
  // The first call stores the platform's id. From then on the stored one is the answer.
  const std::string id = PlayerDataManager::GetDeviceID();
  EXPECT_EQ(id, engine::Device::UniqueId());

  // The platform's id changes; the stored one stays, in this run and the next.
  engine::Device::ResetForTests();
  // With the file gone and the remembered id reset, the platform makes a new id, which the next
  // check confirms; otherwise the comparison after it would prove nothing.
  ASSERT_TRUE(engine::DataFolder::DeleteFile("device_id"));
  EXPECT_NE(engine::Device::UniqueId(), id);
  EXPECT_EQ(PlayerDataManager::GetDeviceID(), id);
  Relaunch();
  EXPECT_EQ(PlayerDataManager::GetDeviceID(), id);
}

// Covers both directions: the profile written out as text for a backup, and a copy from the server
// taken over into the manager.
TEST_F(ProfileTest, BackupTextAndServerCopy) {
  Prefs::SetString("Device", "dev-1");
  PlayerDataManager* p = StartProfile();
  p->CurrentLevelNo = 9;
  // Eight different numbers, so two exchanged keys would be seen. They are not saved, which shows
  // that the text is built from memory.
  p->BoosterCount = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(p->GetJsonSaveDataForBackup(),
            R"({"Device":"dev-1","LocalGid":9,"Booster_0":1,"Booster_1":2,"Booster_2":3,"Booster_3":4,)"
            R"("Booster_4":5,"Booster_5":6,"Booster_6":7,"Booster_7":8})");

  FacebookUserData copy;
  // A copy with level 0 holds no profile and is ignored whole, so its 999 coins must not arrive.
  copy.gid = 0;
  copy.coin = 999;
  p->LoadData(copy);
  EXPECT_NE(p->Coin(), 999);

  // Starts from an empty record, so the fields not named below are 0 and nothing is left of the
  // copy refused above.
  copy = FacebookUserData{};
  copy.gid = 22;
  copy.coin = 310;
  copy.all_clear_level = 1;
  // The server counts in hundredths: 599 becomes 5.99.
  copy.pay_total = 599;
  copy.booster_1 = 4;
  copy.booster_8 = 2;
  // booster_1 to booster_8 fill the stocks 0 to 7. This ninth has no stock and must not write past
  // the array.
  copy.booster_9 = 50;
  copy.last_daily_bonus = 0;
  copy.etc_1 = R"({"BuyBoosterV2Hammer":1})";
  p->LoadData(copy);
  EXPECT_EQ(p->CurrentLevelNo, 22);
  EXPECT_EQ(p->Coin(), 310);
  EXPECT_TRUE(p->AllLevelCleared);
  EXPECT_FALSE(p->IsFirstPlayer);
  EXPECT_FLOAT_EQ(p->PayTotalDollar, 5.99f);
  // The copy replaces the stocks and is not added to them: kinds it leaves at 0 lose what they
  // had.
  EXPECT_EQ(p->BoosterCount, (std::array<int32_t, 8>{4, 0, 0, 0, 0, 0, 0, 2}));
  // A 0 for the last bonus gives the same day-old date as an absent key.
  EXPECT_EQ(p->lastRecvDailyBonusDateTime, engine::Clock::Now().AddDays(-1));
  EXPECT_EQ(p->dicSyncToServerEtc, (std::map<std::string, int32_t>{{"BuyBoosterV2Hammer", 1}}));

  copy.etc_1 = "[not an object";
  p->LoadData(copy);
  // The text does not parse, so the map keeps the one entry from the copy before.
  EXPECT_EQ(p->dicSyncToServerEtc.size(), 1u);
  ReloadStoreFromDisk();
  EXPECT_FALSE(Prefs::HasKey("LocalGid"));  // the copy saves nothing
}

}  // namespace
