// The Halloween slot machine through taps on its view, stepped in frames of
// simulated time: what a spin books at the tap (and what a kill leaves), the
// reels for each reward kind, the schedule with input off until the result
// shows, the lucky gauge, the daily free spin and the offers when coins run
// short.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "data/ServerItemIndex.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/EventSystem.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "live/CommonServerDataTable.h"
#include "live/HalloweenRecords.h"
#include "live/PopupSlotGame.h"
#include "live/SlotGameReel.h"
#include "services/AppEventManager.h"
#include "support/AppEventLog.h"
#include "support/KillAtWrite.h"
#include "support/RewardStocks.h"
#include "support/LogCatcher.h"
#include "support/EventRows.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "support/RecordedSounds.h"
#include "ui/PopupRewardItems.h"


using engine::GameObject;

namespace {

engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::DateTime(y, mo, d, h, mi, s, engine::DateTimeKind::Utc);
}

constexpr int kFps = 50;
constexpr int Frames(double seconds) { return static_cast<int>(seconds * kFps + 0.5); }

PacketDataSpecEventReward Row(int table, ServerItemIndex kind, int32_t amount, int32_t weight = 1) {
  PacketDataSpecEventReward row;
  row.event_type = 1;
  row.table_type = table;
  row.item_index = static_cast<int32_t>(kind);
  row.item_amount = amount;
  row.prob = weight;
  return row;
}

class PopupSlotGameTest : public ProfilePopupTest {
 protected:
  void SetUp() override {
    ProfilePopupTest::SetUp();
    engine::Clock::SetFixed(Utc(2026, 10, 25, 15));
    // The profile started before this: its record joins as the wiring adds it.
    RegisterHalloweenRecord();
    profile->commonUserLocalData->listSDatas.push_back(std::make_unique<UserLocalHalloweenTime>());
    engine::Random::Gameplay().Seed(41);
    profile->CurrentLevelNo = 12;
    profile->SetCoin(100);
    LoadHalloweenWindow();
  }

  static void RegisterHalloweenRecord() {
    PlayerDataManager::hooks.registerUserEventRecords = [](CommonUserLocalData& records) {
      records.listSDatas.push_back(std::make_unique<UserLocalHalloweenTime>());
    };
  }
  // The event runs from 10-20 to 11-01 (UTC).
  static void LoadHalloweenWindow() {
    CommonServerDataTable::Instance()->LoadTableSpecSeasonEvent({eventtest::HalloweenRow()});
  }
  static void LoadRewards(const std::vector<PacketDataSpecEventReward>& rows) {
    CommonServerDataTable::Instance()->LoadTableSpecSeasonEventReward(rows);
  }
  // The record follows the window and ticks, as the lobby sets it.
  static void StartTicking() {
    const ServerDataHalloween* server = HalloweenServer();
    UserLocalHalloweenTime* user = HalloweenUser();
    user->SetStartTime(server->StartTime);
    user->SetEndTime(server->EndTime);
    user->SetReady(true);
  }
  static bool FreeSpinWaits() {
    const UserLocalHalloweenTime* user = HalloweenUser();
    return user != nullptr && user->IsFreeSpin;
  }
  static void UseFreeSpin() { HalloweenUser()->UpdateFreeSpin(false); }

  PopupSlotGame* Open() {
    popups->Open(PopupType::PopupSlotGame, true, {}, {}, {}, false, false, false, false, false, true);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    return dynamic_cast<PopupSlotGame*>(popuptest::Find(PopupType::PopupSlotGame));
  }
  static void TapSpin(PopupSlotGame* slot) { popuptest::Tap(slot->ObjButtonSpin); }
  static void TapFreeSpin(PopupSlotGame* slot) { popuptest::Tap(slot->ObjButtonFreeSpin); }
  // From the tap until input is back (4.4 s), and a little more.
  static void WholeSpin() { engine::Engine::StepFrames(Frames(4.6)); }

  static const std::map<ServerItemIndex, BoosterType>& Boosters() { return tests::StockedRewardKinds(); }
  // Coins, every stock, the gauge and the day's free spin.
  using Owned = std::map<std::string, int32_t>;
  Owned Have() const {
    Owned owned{{"coins", profile->Coin()}, {"gauge", profile->SlotLuckyGaugeValue}, {"free", FreeSpinWaits() ? 1 : 0}};
    for (const auto& [item, booster] : Boosters())
      owned["item " + std::to_string(static_cast<int>(item))] = profile->BoosterCount[static_cast<size_t>(booster)];
    return owned;
  }
  // The same as the preference file holds it.
  static Owned SavedNow() {
    engine::Prefs::ResetForTests();  // forget the memory: the next read is the file's
    const std::string halloween = engine::Prefs::GetString(UserLocalHalloweenTime::LOCALDATA_HALLOWEENTIME);
    const size_t first = halloween.find('_');
    Owned saved{{"coins", engine::Prefs::GetInt(PlayerDataManager::KEY_COIN)},
                {"gauge", engine::Prefs::GetInt(PlayerDataManager::KEY_SLOT_LUCY_GAUGE_VALUE)},
                {"free", first != std::string::npos && halloween.compare(first + 1, 1, "1") == 0 ? 1 : 0}};
    for (const auto& [item, booster] : Boosters())
      saved["item " + std::to_string(static_cast<int>(item))] =
          engine::Prefs::GetInt(PlayerDataManager::KEY_HEADER_BOOSTER + std::to_string(static_cast<int>(booster)));
    return saved;
  }
  static Owned With(Owned owned, const PacketDataSpecEventReward& row, int32_t price, int32_t gauge, bool free) {
    if (row.item_index == static_cast<int>(ServerItemIndex::Coin))
      owned["coins"] += row.item_amount;
    else if (owned.contains("item " + std::to_string(row.item_index)))
      owned["item " + std::to_string(row.item_index)] += row.item_amount;
    owned["coins"] -= price;
    owned["gauge"] = gauge;
    owned["free"] = free ? 1 : 0;
    return owned;
  }
  static std::vector<int> Reels(PopupSlotGame* slot) {
    std::vector<int> shown;
    for (SlotGameReel* reel : slot->slotGameReels) shown.push_back(reel->ShownSymbol());
    return shown;
  }
  static bool Shown(GameObject* go) { return go != nullptr && go->ActiveInHierarchy(); }
};

}  // namespace

TEST_F(PopupSlotGameTest, APaidSpinPaysAndWinsInOneWriteAtTheTapAndTheReelsShowTheWin) {
  const int coin = PopupSlotGame::GetImageIndex(1);
  const struct {
    const char* name;
    PacketDataSpecEventReward row;
    std::vector<int> reels;  // -1: any symbol but a coin, each different
    const char* reported;    // the coin payment's result, with the amount won
  } cases[] = {
      {"a shuffle", Row(2, ServerItemIndex::BoosterShuffle, 1), {0, 0, 0}, "HalloweenSlot : Shuffle (1)"},
      {"a horizontal bomb", Row(2, ServerItemIndex::BoosterHBomb, 1), {1, 1, 1}, "HalloweenSlot : HBomb (1)"},
      {"a kind the machine does not know", Row(2, static_cast<ServerItemIndex>(3), 4), {1, 1, 1}, "HalloweenSlot :  (4)"},
      {"a pre-level horizontal bomb", Row(2, ServerItemIndex::PreBoosterHBomb, 1), {2, 2, 2}, "HalloweenSlot : BoosterHVBomb (1)"},
      {"hammers", Row(2, ServerItemIndex::BoosterHammer, 2), {3, 3, 3}, "HalloweenSlot : Hammer (2)"},
      {"candy packs", Row(2, ServerItemIndex::BoosterCandyPack, 2), {4, 4, 4}, "HalloweenSlot : Bomb (2)"},
      {"a vertical bomb", Row(2, ServerItemIndex::BoosterVBomb, 1), {6, 6, 6}, "HalloweenSlot : VBomb (1)"},
      {"pre-level moves", Row(2, ServerItemIndex::PreBoosterPlusMove, 1), {7, 7, 7}, "HalloweenSlot : BoosterMove3 (1)"},
      {"a pre-level bomb", Row(2, ServerItemIndex::PreBoosterSimpleBomb, 1), {8, 8, 8}, "HalloweenSlot : BoosterBomb (1)"},
      {"5 coins", Row(2, ServerItemIndex::Coin, 5), {coin, -1, -1}, "HalloweenSlot : Coin (5)"},
      {"10 coins", Row(2, ServerItemIndex::Coin, 10), {coin, coin, -1}, "HalloweenSlot : Coin (10)"},
      {"50 coins", Row(2, ServerItemIndex::Coin, 50), {coin, coin, coin}, "HalloweenSlot : Coin (50)"},
  };
  UseFreeSpin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRewards({Row(1, ServerItemIndex::BoosterShuffle, 1), c.row});
    profile->SlotLuckyGaugeValue = 0;  // no lucky spin among these
    profile->SaveSlotGameData();
    PopupSlotGame* slot = Open();
    ASSERT_NE(slot, nullptr);
    const Owned before = Have();
    const Owned after = With(before, c.row, 5, before.at("gauge") + 1, false);
    std::vector<Owned> writes;
    engine::Prefs::SetAfterWriteForTests([&] { writes.push_back(SavedNow()); });
    TapSpin(slot);
    engine::Prefs::SetAfterWriteForTests(nullptr);
    // Booked before the reels turn, in one write.
    EXPECT_EQ(Have(), after);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.front(), after);
    EXPECT_TRUE(slot->IsSpinning());
    const tests::AppEvent& paid = tests::AppEvents().back();
    EXPECT_EQ(paid.name, "COIN_CONSUMED_M");
    EXPECT_EQ(tests::Param(paid, "SPECIFIC_TYPE"), c.reported);
    EXPECT_EQ(tests::Param(paid, "PLAYER_COIN_BALANCE_BEFORE_EVENT"), std::to_string(before.at("coins")));
    EXPECT_EQ(tests::Param(paid, "PLAYER_COIN_BALANCE_AFTER_EVENT"), std::to_string(before.at("coins") - 5));
    WholeSpin();
    const std::vector<int> shown = Reels(slot);
    for (size_t i = 0; i < 3; ++i) {
      if (c.reels[i] >= 0) {
        EXPECT_EQ(shown[i], c.reels[i]) << "reel " << i;
      } else {
        EXPECT_NE(shown[i], coin) << "reel " << i;
      }
    }
    if (c.reels[1] < 0) {
      EXPECT_NE(shown[1], shown[2]);
    }
    // The reward popup shows what was booked, and nothing more is granted.
    engine::Engine::StepUntil([this] { return ui->CoinFlightsRunning() == 0; }, 400);
    auto* popup = dynamic_cast<PopupRewardItems*>(popuptest::Find(PopupType::PopupRewardItems));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->recvedRewardItemData.value, c.row.item_amount);
    // The payout's report: the balance around the win, which the tap already booked.
    const auto collected = std::find_if(tests::AppEvents().rbegin(), tests::AppEvents().rend(),
                                        [](const tests::AppEvent& e) { return e.name == "HALLOWEEN_SLOT_COLLECTED"; });
    ASSERT_NE(collected, tests::AppEvents().rend());
    EXPECT_EQ(tests::Param(*collected, "REWARD_INDEX"), std::to_string(c.row.item_index));
    EXPECT_EQ(tests::Param(*collected, "SPIN_TYPE"), "Coin");
    EXPECT_EQ(tests::Param(*collected, "ACCESSED_BY"), "Automatic Popup");
    EXPECT_EQ(tests::Param(*collected, "PLAYER_COIN_BALANCE_BEFORE_EVENT"), std::to_string(before.at("coins") - 5));
    EXPECT_EQ(tests::Param(*collected, "PLAYER_COIN_BALANCE_AFTER_EVENT"), std::to_string(after.at("coins")));
    EXPECT_EQ(Have(), after);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupSlotGameTest, InputIsOffFromTheTapUntilTheResultIsShown) {
  // The reels stop 0.8 s apart and settle 0.8 s later, the win shows 0.2 s
  // after; its reward popup 0.6 s later, and input is back 1.0 s after the
  // win (0.3 s for a kind the machine does not know).
  const struct {
    const char* name;
    PacketDataSpecEventReward row;
    double inputBack;
  } cases[] = {{"a known reward", Row(2, ServerItemIndex::BoosterHammer, 1), 4.44},
               {"an unknown kind", Row(2, static_cast<ServerItemIndex>(2), 1), 3.74}};
  UseFreeSpin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRewards({c.row});
    PopupSlotGame* slot = Open();
    const int32_t coins = profile->Coin();
    TapSpin(slot);  // one frame
    EXPECT_TRUE(engine::EventSystem::IsLocked());
    // A second tap while the reels turn does nothing.
    TapSpin(slot);
    EXPECT_EQ(profile->Coin(), coins - 5);
    engine::Engine::StepFrames(Frames(c.inputBack) - 3);
    EXPECT_TRUE(engine::EventSystem::IsLocked());
    EXPECT_TRUE(slot->IsSpinning());
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(engine::EventSystem::IsLocked());
    EXPECT_FALSE(slot->IsSpinning());
    engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupRewardItems) != nullptr; }, 100);
    EXPECT_NE(popuptest::Find(PopupType::PopupRewardItems), nullptr);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupSlotGameTest, AMachineClosedMidSpinGivesInputBackAndKeepsWhatTheTapBooked) {
  UseFreeSpin();
  const PacketDataSpecEventReward row = Row(2, ServerItemIndex::BoosterHammer, 1);
  LoadRewards({row});
  PopupSlotGame* slot = Open();
  const Owned after = With(Have(), row, 5, 1, false);
  TapSpin(slot);
  engine::Engine::StepFrames(Frames(1.0));
  ASSERT_TRUE(engine::EventSystem::IsLocked());
  popups->CloseAllPopup(false);  // as a scene change takes every popup down
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(engine::EventSystem::IsLocked());
  EXPECT_EQ(Have(), after);
  EXPECT_EQ(SavedNow(), after);
}

TEST_F(PopupSlotGameTest, TheTenthCountOfTheGaugeMakesTheNextSpinFreeAndItCountsAsTheFirstAgain) {
  UseFreeSpin();
  const PacketDataSpecEventReward paid = Row(2, ServerItemIndex::BoosterHammer, 1);
  LoadRewards({Row(1, ServerItemIndex::BoosterShuffle, 1), paid});
  profile->SlotLuckyGaugeValue = 9;
  RecordedSounds sounds;
  PopupSlotGame* slot = Open();
  EXPECT_EQ(slot->textLucyGaugeValue->text, "9/10");
  EXPECT_FALSE(Shown(slot->ObjLucySlotMachine));
  TapSpin(slot);
  WholeSpin();
  ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonOK"));
  engine::Engine::Step();
  EXPECT_EQ(slot->textLucyGaugeValue->text, "10/10");
  EXPECT_TRUE(Shown(slot->ObjLucySlotMachine));
  EXPECT_TRUE(Shown(slot->ObjButtonFreeSpin));
  EXPECT_FALSE(Shown(slot->ObjButtonSpin));
  const auto played = sounds.Played();
  EXPECT_NE(std::find(played.begin(), played.end(), RecordedSounds::Clip(SFXIndex::SlotGameLuckySlot)), played.end());
  // The lucky spin costs nothing, draws from the paid table and counts as 1.
  const Owned before = Have();
  TapFreeSpin(slot);
  EXPECT_EQ(Have(), With(before, paid, 0, 1, false));
  WholeSpin();
  ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonOK"));
  engine::Engine::Step();
  EXPECT_EQ(slot->textLucyGaugeValue->text, "1/10");
  EXPECT_FALSE(Shown(slot->ObjLucySlotMachine));
  EXPECT_TRUE(Shown(slot->ObjButtonSpin));
}

TEST_F(PopupSlotGameTest, TheDailyFreeSpinDrawsFromTheFreeTableOnceAndTheTimerCountsToUtcMidnight) {
  const PacketDataSpecEventReward free = Row(1, ServerItemIndex::BoosterCandyPack, 2);
  const PacketDataSpecEventReward paid = Row(2, ServerItemIndex::BoosterHammer, 1);
  LoadRewards({paid, free});
  StartTicking();
  profile->SlotLuckyGaugeValue = 10;  // a full gauge at the same time
  PopupSlotGame* slot = Open();
  EXPECT_TRUE(Shown(slot->ObjButtonFreeSpin));
  EXPECT_FALSE(Shown(slot->objFreeSpinTimer));
  const Owned before = Have();
  TapFreeSpin(slot);
  // Used up and booked with the reward and the gauge (reset, then counting this spin).
  EXPECT_EQ(Have(), With(before, free, 0, 1, false));
  EXPECT_EQ(SavedNow(), Have());
  WholeSpin();
  ASSERT_TRUE(popuptest::Press(PopupType::PopupRewardItems, "ButtonOK"));
  engine::Engine::StepFrames(6);
  EXPECT_TRUE(Shown(slot->objFreeSpinTimer));
  EXPECT_EQ(slot->textTimer->text, "09:00:00");
  EXPECT_TRUE(Shown(slot->ObjButtonSpin));
  // The next spin is paid and draws from the paid table.
  const Owned next = Have();
  TapSpin(slot);
  EXPECT_EQ(Have(), With(next, paid, 5, 2, false));
}

TEST_F(PopupSlotGameTest, TheFreeSpinComesBackWhenANewUtcDateBeginsWhileTheMachineIsOpen) {
  UseFreeSpin();
  const PacketDataSpecEventReward free = Row(1, ServerItemIndex::BoosterVBomb, 1);
  LoadRewards({free, Row(2, ServerItemIndex::BoosterHammer, 1)});
  StartTicking();
  PopupSlotGame* slot = Open();
  EXPECT_TRUE(Shown(slot->ObjButtonSpin));
  EXPECT_EQ(slot->textTimer->text, "09:00:00");
  engine::Clock::SetFixed(Utc(2026, 10, 26, 0, 0, 1));
  engine::Engine::StepFrames(10);  // one tick of the record and one pass of the timer
  EXPECT_TRUE(Shown(slot->ObjButtonFreeSpin));
  EXPECT_FALSE(Shown(slot->objFreeSpinTimer));
  const Owned before = Have();
  TapFreeSpin(slot);
  EXPECT_EQ(Have(), With(before, free, 0, 1, false));
}

// A paid tap just as the free spin comes back (before the buttons swap) pays
// and leaves the day's free spin waiting.
TEST_F(PopupSlotGameTest, APaidTapAsTheFreeSpinComesBackKeepsTheFreeSpin) {
  UseFreeSpin();
  profile->SetCoin(50);
  const PacketDataSpecEventReward paid = Row(2, ServerItemIndex::BoosterHammer, 1);
  LoadRewards({Row(1, ServerItemIndex::BoosterVBomb, 1), paid});
  StartTicking();
  profile->SlotLuckyGaugeValue = 0;
  PopupSlotGame* slot = Open();
  ASSERT_TRUE(Shown(slot->ObjButtonSpin));
  HalloweenUser()->UpdateFreeSpin(true);  // the record's midnight tick
  const Owned before = Have();
  TapSpin(slot);
  EXPECT_EQ(Have(), With(before, paid, 5, 1, true));
  EXPECT_EQ(SavedNow(), Have());
}

TEST_F(PopupSlotGameTest, CoinsShortOfASpinOpenTheSaleOrTheRoutingByTheSaleFlag) {
  UseFreeSpin();
  LoadRewards({Row(2, ServerItemIndex::BoosterHammer, 1)});
  const struct {
    const char* name;
    bool saleFlag;
    PopupType opened;
    CoinCategory category;
  } cases[] = {{"sale flag on", true, PopupType::PopupSlotSale, CoinCategory::Halloween_Slot},
               {"sale flag off", false, PopupType::PopupShopCoin, CoinCategory::Halloween_Event}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HalloweenUser()->IsSpecialShop = c.saleFlag;
    profile->SetCoin(4);
    PopupSlotGame* slot = Open();
    const Owned before = Have();
    TapSpin(slot);
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    EXPECT_EQ(Have(), before);
    EXPECT_FALSE(slot->IsSpinning());
    EXPECT_EQ(popups->CurrentPopupType, c.opened);
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, c.category);
    EXPECT_FALSE(Shown(slot->ObjView));  // the machine hides under the offer
    // Closing the offer brings the coin counter back over the machine.
    ASSERT_TRUE(popuptest::Press(c.opened, "ButtonClose"));
    engine::Engine::Step();
    EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupSlotGame);
    EXPECT_TRUE(Shown(slot->ObjView));
    EXPECT_EQ(ui->CoinCurrencyCamera->depth, UIManager::kCoinDepthOverPopups);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

TEST_F(PopupSlotGameTest, TheAutoPopupOptionOpensTheOfferOverTheMachineAtOnce) {
  UseFreeSpin();
  ServerDataTable::Instance()->HalloweenAutoPopup = 2;
  Open();
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupSlotSale);
}

TEST_F(PopupSlotGameTest, ATableWithNothingToDrawRefusesTheSpinWithALogLine) {
  const struct {
    const char* name;
    std::vector<PacketDataSpecEventReward> rows;
  } cases[] = {
      {"no rows", {}},
      {"rows of the other table only", {Row(1, ServerItemIndex::Coin, 5)}},
      {"rows of no weight", {Row(2, ServerItemIndex::Coin, 5, 0), Row(2, ServerItemIndex::BoosterHammer, 1, 0)}},
  };
  UseFreeSpin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRewards(c.rows);
    PopupSlotGame* slot = Open();
    const Owned before = Have();
    nettest::LogCatcher log;
    TapSpin(slot);
    EXPECT_TRUE(log.Contains("the spin is refused"));
    EXPECT_EQ(Have(), before);
    EXPECT_FALSE(slot->IsSpinning());
    EXPECT_FALSE(engine::EventSystem::IsLocked());
    EXPECT_FALSE(slot->slotGameReels[0]->isSpin);
    popups->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

// A kill at any write of a spin, then a new start on what the disk holds:
// the profile has the price, the reward, the used free spin and the gauge
// of the spin, or none of them.
TEST_F(PopupSlotGameTest, AKillAtAnyWriteOfASpinKeepsItsPriceRewardAndGaugeTogether) {
  const struct {
    const char* name;
    bool daily;
  } cases[] = {{"a paid spin", false}, {"the daily free spin", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry);
    SetUp();
    if (!c.daily) UseFreeSpin();
    const PacketDataSpecEventReward row = Row(c.daily ? 1 : 2, ServerItemIndex::Coin, 20);
    LoadRewards({row});
    PopupSlotGame* slot = Open();
    const Owned before = Have();
    const Owned after = With(before, row, c.daily ? 0 : 5, before.at("gauge") + 1, false);
    killtest::StoreWrites writes(dir.Path());
    if (c.daily)
      TapFreeSpin(slot);
    else
      TapSpin(slot);
    WholeSpin();
    writes.Stop();
    ASSERT_EQ(Have(), after);
    ASSERT_GT(writes.Count(), 0u);
    for (size_t k = 0; k <= writes.Count(); ++k) {
      SCOPED_TRACE("killed after write " + std::to_string(k));
      writes.LeaveAsAfter(k);
      engine::Engine::Reset();
      engine::Clock::SetFixed(Utc(2026, 10, 25, 15));
      RegisterHalloweenRecord();
      engine::DataFolder::SetPath(dir.Path().string());
      profile = PlayerDataManager::Instance();
      engine::Engine::Step();
      const Owned found = Have();
      EXPECT_TRUE(found == before || found == after) << "a part of the spin without the rest";
      if (k == writes.Count()) {
        EXPECT_EQ(found, after);
      }
    }
  }
}
