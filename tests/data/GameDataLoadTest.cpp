#include <fstream>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataEncryption.h"
#include "data/GameDataLoadManager.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "foundation/Utils.h"
#include "net/NetTestBase.h"

namespace {

using LDM = LocalDataManager;

// The sync against the loopback server, with a data folder, a table key and
// an empty packed folder of the test's own. "game_data" answers both
// requests with one body: the version list and the tables.
class GameDataLoadTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::DataFolder::SetPath(data.Path().string());
    engine::Prefs::ResetForTests();
    std::ofstream(settingsPath) << "{\"GameServerURL\": \"" << server.BaseUrl()
                                << "\", \"TableCipherKey\": \"0123456789abcdefghijABCDEFGHIJ!#\"}";
    GameSettingsFile::SetPath(settingsPath.string());
    engine::Resources::SetRoot(packed.Path().string());
    engine::Resources::SetGeneratedRoot(packed.Path().string());
    Reset();
    profile = PlayerDataManager::Instance();
    sync = GameDataLoadManager::Instance();
    auto& h = GameDataLoadManager::hooks;
    h.isLobbyScene = [this] { return inLobby; };
    h.isLoadingScene = [this] { return loadingScene; };
    h.openCommonInfo = [this](const std::string& title, const std::string& desc, std::function<void()> onClose) {
      notices.push_back(title + "/" + desc);
      closeNotice = std::move(onClose);
    };
    h.reloadLobby = [this] { ++lobbyReloads; };
    nettest::StepNetFrames(1);  // the profile starts and loads its keys
  }
  void TearDown() override {
    NetTest::TearDown();
    Reset();
    engine::Prefs::ResetForTests();
    engine::DataFolder::ResetForTests();
    engine::Resources::SetRoot("");
    engine::Resources::SetGeneratedRoot("");
  }
  static void Reset() {
    DataEncryption::ResetForTests();
    ServerDataTable::ResetClassState();
    PlayerDataManager::ResetClassState();
    GameDataLoadManager::ResetClassState();
  }

  // The server's answer: versions (name, version) and, for each name in
  // `tables`, a table (the option table holds `maxLevel`).
  void Serve(const std::vector<std::pair<std::string, int>>& versions, const std::vector<std::string>& tables,
             int maxLevel = 40) {
    nlohmann::json body = {{"m_DATA_VERSION", nlohmann::json::array()}};
    for (auto& [name, version] : versions)
      body["m_DATA_VERSION"].push_back({{"seq", 0}, {"table_name", name}, {"table_version", version}});
    for (const std::string& name : tables) {
      if (name == "coin_price") body["m_spec_coin_price"] = {{{"lid", 1}, {"coin", 60}}};
      if (name == "option")
        body["m_spec_option"] = {{{"option_id", "MAX_LEVEL"}, {"option_value", std::to_string(maxLevel)}}};
      if (name == "game") body["m_spec_game"] = {{{"gid", 1}, {"map_count", 1}}};
      if (name == "game_map") body["m_spec_game_map"] = {{{"gid", 1}, {"mid", 1}, {"board_data", ""}}};
      if (name == "event") body["m_spec_event"] = {{{"id", 4}, {"event_name", "spin"}}};
      if (name == "event_reward") body["m_spec_event_reward"] = {{{"id", 9}}};
    }
    server.Script("/game_data", {200, body.dump()});
  }

  // Runs one sync until both requests (or only the first) reached the server.
  void Sync(size_t requests) {
    const size_t before = server.RequestCount();
    sync->StartLoadData();
    SettleAfter(before + requests);
  }

  std::map<std::string, int> StoredVersions() {
    std::map<std::string, int> result;
    if (auto list = LDM::GetTableVersion())
      for (auto& row : list->m_DATA_VERSION.value_or(std::vector<PacketDataTableVersion>{}))
        result[row.table_name] = row.table_version;
    return result;
  }

  std::string DataInfo(size_t index) { return server.RequestsTo("/game_data").at(index).Field("data_info").value_or("?"); }

  storetest::TempFolder data;
  storetest::TempFolder packed;
  PlayerDataManager* profile = nullptr;
  GameDataLoadManager* sync = nullptr;
  bool inLobby = false;
  bool loadingScene = false;
  std::vector<std::string> notices;
  std::function<void()> closeNotice;
  int lobbyReloads = 0;
};

TEST_F(GameDataLoadTest, VersionRequestThenChangedTablesInTheServersOrder) {
  const std::vector<std::pair<std::string, int>> versions = {
      {"game_map", 3}, {"event", 1}, {"coin_price", 2}, {"game", 3}, {"option", 2}, {"item", 1}};
  Serve(versions, {"game_map", "event", "coin_price", "game", "option"});
  Sync(2);
  auto requests = server.RequestsTo("/game_data");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Field("patch"), "1");
  EXPECT_EQ(requests[0].Field("data_info"), std::optional<std::string>(""));  // sent, and empty
  EXPECT_EQ(requests[1].Field("patch"), "0");
  EXPECT_EQ(DataInfo(1), "\"game_map,event,coin_price,game,option,item\"");
  // Stored after the tables came, for the tables that came ("item" has no table here).
  EXPECT_EQ(StoredVersions(), (std::map<std::string, int>{
                                  {"game_map", 3}, {"event", 1}, {"coin_price", 2}, {"game", 3}, {"option", 2}}));
  EXPECT_EQ(engine::Prefs::GetInt(GameDataLoadManager::kLastVerKey), GlobalSetting::ConfigData.AppVersionNumber);
  EXPECT_EQ(MapData::LevelCount(), 1);

  // Next sync: only the raised table, and the event tables that never get a local file.
  Serve({{"game_map", 4}, {"event", 1}, {"coin_price", 2}, {"game", 3}, {"option", 2}, {"item", 1}},
        {"game_map", "event"});
  Sync(2);
  EXPECT_EQ(DataInfo(3), "\"game_map,event,item\"");
  EXPECT_EQ(StoredVersions()["game_map"], 4);

  // Everything current but the event tables: still asked for. An empty list asks for nothing.
  Serve({{"game", 3}}, {});
  Sync(1);
  EXPECT_EQ(server.RequestsTo("/game_data").size(), 5u);
  Serve({}, {});
  Sync(1);
  EXPECT_EQ(server.RequestsTo("/game_data").size(), 6u);
  EXPECT_EQ(StoredVersions()["game"], 3);
}

TEST_F(GameDataLoadTest, OfflineVersionRequestIsDroppedAfterWaitingForTheFirstReading) {
  monitor.Set(platform::ReachabilityStatus::Offline);
  Serve({{"game", 1}}, {"game"});
  sync->StartLoadData();
  nettest::StepNetFrames(static_cast<int>(GameDataLoadManager::kFirstReadingWaitSeconds * 50) + 20);
  EXPECT_EQ(server.RequestCount(), 0u);
  // A reading that comes in time lets the request out.
  sync->StartLoadData();
  nettest::StepNetFrames(10);
  monitor.Set(platform::ReachabilityStatus::NetVerified);
  SettleAfter(2);
  EXPECT_EQ(server.RequestsTo("/game_data").size(), 2u);
}

TEST_F(GameDataLoadTest, FailedTableRequestLeavesTheOldVersionsStored) {
  // The level rows come with their sub-boards: level rows alone are refused here, where nothing is packed.
  Serve({{"game", 1}, {"option", 1}}, {"game", "game_map", "option"});
  Sync(2);
  ASSERT_EQ(StoredVersions(), (std::map<std::string, int>{{"game", 1}, {"option", 1}}));

  // Dropped: reachability goes offline once the version answer is in.
  Serve({{"game", 2}, {"option", 1}}, {"game"});
  const size_t before = server.RequestCount();
  NetworkManager::hooks.currentNetStatus = [this, before] {
    return server.RequestCount() > before ? 0 : static_cast<int>(monitor.Status());
  };
  Sync(1);
  nettest::StepNetFrames(5);
  EXPECT_EQ(server.RequestCount(), before + 1);
  EXPECT_EQ(StoredVersions()["game"], 1);

  // Unreadable table answer: nothing stored either, and the next sync asks again.
  NetworkManager::hooks.currentNetStatus = [this] { return static_cast<int>(monitor.Status()); };
  server.Script("/game_data", {200, R"({"m_DATA_VERSION": [{"table_name": "game", "table_version": 2}],
                                       "m_spec_game": "not rows"})"});
  Sync(2);
  EXPECT_EQ(DataInfo(4), "\"game\"");
  EXPECT_EQ(StoredVersions()["game"], 1);
}

TEST_F(GameDataLoadTest, LevelLimitRaisedMovesTheFinishedPlayerOnAndNoticeWaitsForTheLobby) {
  profile->AllLevelCleared = true;
  profile->CurrentLevelNo = 40;
  Serve({{"option", 5}}, {"option"}, 60);
  Sync(2);
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 60);
  EXPECT_EQ(profile->CurrentLevelNo, 41);
  EXPECT_FALSE(profile->AllLevelCleared);
  EXPECT_TRUE(sync->waitOpenPopupNewLevel);
  nettest::StepNetFrames(5);
  EXPECT_TRUE(notices.empty());
  inLobby = true;
  nettest::StepNetFrames(3);
  ASSERT_EQ(notices, std::vector<std::string>{"POPUP_UPDATED_LEVEL_TITLE/POPUP_UPDATED_LEVEL_DESC"});
  EXPECT_FALSE(sync->waitOpenPopupNewLevel);
  closeNotice();
  EXPECT_EQ(lobbyReloads, 1);  // the lobby's list was built for fewer levels
}

TEST_F(GameDataLoadTest, ResumeSyncReloadsTheLobbyBeforeItsNotice) {
  EXPECT_FALSE(GameDataLoadManager::IsResumeSyncDue(false, 23 * 3600.0, false, false));
  EXPECT_TRUE(GameDataLoadManager::IsResumeSyncDue(false, 24 * 3600.0, false, false));
  EXPECT_TRUE(GameDataLoadManager::IsResumeSyncDue(true, 60.0, false, false));
  EXPECT_FALSE(GameDataLoadManager::IsResumeSyncDue(true, 60.0, true, false));
  EXPECT_FALSE(GameDataLoadManager::IsResumeSyncDue(true, 90000.0, false, true));

  bool refreshLobby = true;
  GameDataLoadManager::hooks.takeRefreshLobby = [&] { return std::exchange(refreshLobby, false); };
  inLobby = true;
  profile->CurrentLevelNo = 30;
  Serve({{"option", 2}}, {"option"}, 50);
  Sync(2);
  nettest::StepNetFrames(3);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(lobbyReloads, 1);
  EXPECT_FALSE(refreshLobby);
  sync->LobbyLoadedLevelBallCount = 50;  // the reloaded lobby built its list for the new limit
  closeNotice();
  EXPECT_EQ(lobbyReloads, 1);
}

TEST_F(GameDataLoadTest, HandOverToTheLobby) {
  std::vector<std::string> seen;
  auto& h = GameDataLoadManager::hooks;
  h.sendDailyPlayerStatus = [&] { seen.push_back("daily"); };
  h.hideLoadingVeil = [&] { seen.push_back("veil"); };
  h.isTitleScene = [] { return true; };
  h.sendSessionStart = [&](int hours, int kind) { seen.push_back(std::to_string(hours) + "/" + std::to_string(kind)); };
  h.sendAdSource = [&] { seen.push_back("source"); };
  h.loadLobbyScene = [&] { seen.push_back("lobby"); };
  const int32_t now = Utils::ConvertToTimestamp(engine::Clock::Now());
  engine::Prefs::SetInt(GameDataLoadManager::kLastLoginTimeKey, now - 2 * 86400);
  profile->IsFirstAppInstall = true;
  sync->MoveToLobbyScene();
  EXPECT_EQ(seen, (std::vector<std::string>{"daily", "veil", "-1/2", "source", "lobby"}));
  EXPECT_GE(engine::Prefs::GetInt(GameDataLoadManager::kLastLoginTimeKey), now);
  EXPECT_FALSE(PlayerDataManager::GetSessionStartDateTimeString().empty());

  // Back a few minutes after the session ended: no session start, no daily event.
  seen.clear();
  profile->IsFirstAppInstall = false;
  PlayerDataManager::SetSessionEndDateTimeString();
  sync->MoveToLobbyScene();
  EXPECT_EQ(seen, (std::vector<std::string>{"veil", "source", "lobby"}));
}

TEST_F(GameDataLoadTest, NoticeRule) {
  struct Case {
    int level, oldLimit, newLimit;
    bool loading, notice;
  } cases[] = {
      {15, 40, 60, false, false},  // more than 20 levels behind the old limit
      {20, 40, 60, false, true},   {20, 60, 40, false, false},  // a falling limit
      {30, 40, 40, false, false},  {25, 40, 60, true, false},   // a scene change still running
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " limit " + std::to_string(c.oldLimit) + " to " +
                 std::to_string(c.newLimit));
    notices.clear();
    engine::DataFolder::DeleteFile(LDM::FILE_NAME_TABLE_VERSION);
    ServerDataTable::MAX_LEVEL = c.oldLimit;
    profile->AllLevelCleared = false;
    profile->CurrentLevelNo = c.level;
    loadingScene = c.loading;
    inLobby = true;
    Serve({{"option", 1}}, {"option"}, c.newLimit);
    Sync(2);
    nettest::StepNetFrames(3);
    EXPECT_EQ(!notices.empty(), c.notice);
    EXPECT_EQ(profile->CurrentLevelNo, c.level);
  }
}

}  // namespace
