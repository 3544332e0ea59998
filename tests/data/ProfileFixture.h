#pragma once
// A fresh data folder, preference store, engine and profile per test, with
// the wall clock standing at a fixed local time, hooks that record what the
// profile asked of the game around it, and cached tables whose level limit
// the test chooses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "support/EngineFixture.h"

// What the hooks saw.
struct HookRecord {
  int biInit = 0;
  std::vector<int32_t> biProgress;
  int syncs = 0;
  int hudRefreshes = 0;
  int countryAdverts = 0;
  std::vector<bool> holds;
  struct CoinEvent {
    int32_t gid, before, count, after;
    ItemEarnedBy earnedBy;
  };
  std::vector<CoinEvent> coinEvents;
  struct ItemEvent {
    BoosterType type;
    ItemEarnedBy earnedBy;
    int32_t count, price, before;
  };
  std::vector<ItemEvent> itemEvents;
};

class ProfileTest : public EngineTest {
 protected:
  // 2026-03-10 12:00:00 universal, local one hour ahead.
  static constexpr int64_t kUtcOffset = 3600;
  static engine::DateTime StartUtc() { return engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc); }

  void SetUp() override {
    EngineTest::SetUp();
    WriteSettings(R"("GeoLocationURL": "https://geo.test/", "GeoLocationApiKey": "K3yK3yK3yK3yK3y")");
    UseTestFolders();
    engine::Clock::SetFixed(StartUtc(), kUtcOffset);
    InstallHooks();
    GameWiring::InstallServerLink();
  }

  // The settings file: `fields` (JSON members) and the tables' cipher key.
  void WriteSettings(const std::string& fields) {
    dir.Write("settings.json", "{" + fields + (fields.empty() ? "" : ", ") +
                                   R"("TableCipherKey": "0123456789abcdefghijABCDEFGHIJ!#"})");
    GameSettingsFile::Reload();
  }

  // The data folder and the settings file of this test; Engine::Reset forgets both.
  void UseTestFolders() {
    engine::DataFolder::SetPath(dir.Path().string());
    GameSettingsFile::SetPath((dir.Path() / "settings.json").string());
  }

  void InstallHooks() {
    auto& h = PlayerDataManager::hooks;
    h.biInit = [this] { ++seen.biInit; };
    h.biReportProgress = [this](int32_t step) { seen.biProgress.push_back(step); };
    h.syncUserDataToServer = [this] { ++seen.syncs; };
    h.isGameScene = [this] { return inGameScene; };
    h.isMapToolScene = [this] { return inMapTool; };
    h.updateTextBoosterCount = [this] { ++seen.hudRefreshes; };
    h.setHoldOnUpdateCoin = [this](bool hold) { seen.holds.push_back(hold); };
    h.selectInterstitialCountryAD = [this] { ++seen.countryAdverts; };
    h.sendAppEventCoinEarned = [this](int32_t gid, int32_t before, int32_t count, int32_t after, ItemEarnedBy by) {
      seen.coinEvents.push_back({gid, before, count, after, by});
    };
    h.sendAppEventInGameItemEarned = [this](BoosterType type, ItemEarnedBy by, int32_t count, int32_t price,
                                            int32_t before) {
      seen.itemEvents.push_back({type, by, count, price, before});
    };
  }

  // The profile as the first scene makes it: found or created, then started
  // by the first frame, which loads the cached tables, their level limit
  // `maxLevel`.
  PlayerDataManager* StartProfile() {
    CacheLevelLimit(maxLevel);
    PlayerDataManager* profile = PlayerDataManager::Instance();
    engine::Engine::Step();
    return profile;
  }

  // A kill and a new start: what was only in memory is gone (no save at
  // quit), every object goes, and a new profile reads the store from disk.
  // The wall clock stays where the test put it.
  PlayerDataManager* Relaunch() {
    const engine::DateTime utc = engine::Clock::UtcNow();
    const int64_t offset = engine::Clock::UtcOffsetSeconds();
    engine::Engine::Reset();
    UseTestFolders();
    engine::Clock::SetFixed(utc, offset);
    seen = HookRecord{};
    InstallHooks();
    return StartProfile();
  }

  // The option table of the table cache, holding only the level limit.
  static void CacheLevelLimit(int32_t limit) {
    const std::string rows = R"([{"option_id": "MAX_LEVEL", "option_value": ")" + std::to_string(limit) + R"("}])";
    ASSERT_TRUE(LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, rows));
  }

  // The store as the file on disk holds it.
  static void ReloadStoreFromDisk() { engine::Prefs::ResetForTests(); }

  storetest::TempFolder dir;
  HookRecord seen;
  bool inGameScene = false;
  bool inMapTool = false;
  int32_t maxLevel = 40;  // the cached tables' level limit
};
