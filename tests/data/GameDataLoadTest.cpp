#include <filesystem>
#include <fstream>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameWiring.h"
#include "level/MapData.h"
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
#include "engine/GameObject.h"
#include "foundation/IRVManager.h"
#include "foundation/Utils.h"
#include "net/NetTestBase.h"
#include "support/LogCatcher.h"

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
    std::ofstream(settingsPath) << "{\"GameServerURL\": \"" << server.BaseUrl()
                                << "\", \"TableCipherKey\": \"0123456789abcdefghijABCDEFGHIJ!#\"}";
    GameSettingsFile::SetPath(settingsPath.string());
    engine::Resources::SetRoot(packed.Path().string());
    engine::Resources::SetGeneratedRoot(packed.Path().string());
    GameWiring::InstallLevelModel();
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
      if (name == "game") body["m_spec_game"] = {{{"gid", 1}, {"map_count", 1}, {"move_count", 20}}};
      if (name == "game_map")
        body["m_spec_game_map"] = {{{"gid", 1}, {"mid", 1}, {"board_data", MapData::GetDefaultBoardData()}}};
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

  // The server's answer: versions, the tables given as JSON members, and the HTTP status.
  void ServeRaw(const std::vector<std::pair<std::string, int>>& versions, nlohmann::json body, int status = 200) {
    body["m_DATA_VERSION"] = nlohmann::json::array();
    for (auto& [name, version] : versions)
      body["m_DATA_VERSION"].push_back({{"seq", 0}, {"table_name", name}, {"table_version", version}});
    server.Script("/game_data", {status, body.dump()});
  }
  std::string LastDataInfo() { return server.RequestsTo("/game_data").back().Field("data_info").value_or("?"); }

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
  // Monitors with no reading taken, for bridges of a test's own; they outlive the bridges.
  platform::ManualReachabilityMonitor laterMonitors[2];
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
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().LevelCount(), 1);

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

// A table that does not check is not applied, not saved and its version not
// stored, so the next sync asks for it again; the same under an HTTP 500.
TEST_F(GameDataLoadTest, TablesThatDoNotCheckAreNotKeptAndAreAskedForAgain) {
  const std::vector<std::string> all = {"coin_price", "option", "game", "game_map"};
  Serve({{"coin_price", 1}, {"option", 1}, {"game", 1}, {"game_map", 1}}, all, 45);
  Sync(2);
  ASSERT_EQ(StoredVersions(), (std::map<std::string, int>{{"coin_price", 1}, {"option", 1}, {"game", 1}, {"game_map", 1}}));
  ASSERT_EQ(ServerDataTable::Instance()->Catalogue().LevelCount(), 1);
  const std::string levelsBefore = LDM::GetFileContents(LDM::FILE_NAME_TABLE_LEVEL_DATA, true).value_or("");
  const std::string mapsBefore = LDM::GetFileContents(LDM::FILE_NAME_TABLE_MAP_DATA, true).value_or("");

  using nlohmann::json;
  const json oneLevel = {{"gid", 1}, {"map_count", 1}, {"move_count", 20}};
  const std::string board80 = MapData::GetDefaultBoardData().substr(2);
  struct Case {
    const char* what;
    json tables;
    std::string table;
  } cases[] = {
      {"an empty level catalogue", {{"m_spec_game", json::array()}}, "game"},
      {"a level the reader refuses", {{"m_spec_game", {{{"gid", 1}, {"map_count", 1}, {"game_mode", 99}}}}}, "game"},
      {"a level without its sub-board", {{"m_spec_game", {oneLevel, {{"gid", 2}, {"map_count", 1}}}}}, "game"},
      {"a level without moves", {{"m_spec_game", {{{"gid", 1}, {"map_count", 1}, {"move_count", 0}}}}}, "game"},
      {"a board of 80 cells", {{"m_spec_game_map", {{{"gid", 1}, {"mid", 1}, {"board_data", board80}}}}}, "game_map"},
      {"no sub-board rows", {{"m_spec_game_map", json::array()}}, "game_map"},
      {"no coin prices", {{"m_spec_coin_price", json::array()}}, "coin_price"},
      {"no options", {{"m_spec_option", json::array()}}, "option"},
  };
  for (int status : {200, 500}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " status " + std::to_string(status));
      std::vector<std::pair<std::string, int>> versions;
      for (const std::string& name : all) versions.emplace_back(name, name == c.table ? 2 : 1);
      ServeRaw(versions, c.tables, status);
      nettest::LogCatcher log;
      Sync(2);
      EXPECT_EQ(LastDataInfo(), "\"" + c.table + "\"");
      EXPECT_EQ(StoredVersions()[c.table], 1);
      EXPECT_TRUE(log.Contains("from the server refused")) << ::testing::PrintToString(log.lines);
      // The tables in use and their files are the last good ones.
      EXPECT_EQ(ServerDataTable::Instance()->Catalogue().LevelCount(), 1);
      EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.size(), 1u);
      EXPECT_EQ(ServerDataTable::MAX_LEVEL, 45);
      EXPECT_EQ(ServerDataTable::Instance()->m_dicTableCoin.size(), 1u);
      EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_LEVEL_DATA, true), levelsBefore);
      EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_MAP_DATA, true), mapsBefore);
      // Asked for again.
      Sync(2);
      EXPECT_EQ(LastDataInfo(), "\"" + c.table + "\"");
    }
  }
}

// A cached table cut to nothing, found at a start, is asked for at the next
// sync though the server's version is the one stored.
TEST_F(GameDataLoadTest, ACachedTableCutToNothingIsFetchedAgain) {
  const std::vector<std::string> all = {"coin_price", "option", "game", "game_map"};
  const std::vector<std::pair<std::string, int>> versions = {{"coin_price", 1}, {"option", 1}, {"game", 1}, {"game_map", 1}};
  Serve(versions, all);
  Sync(2);
  ASSERT_EQ(StoredVersions().size(), 4u);
  for (const char* table : {"game", "game_map", "option"}) {
    SCOPED_TRACE(table);
    std::ofstream(data.Path() / LDM::GetTableFileName(table), std::ios::trunc).flush();
    ServerDataTable::Instance()->LoadTableFromLocalFile();  // as the next start does
    const size_t before = server.RequestsTo("/game_data").size();
    Serve(versions, {table});
    Sync(2);
    ASSERT_EQ(server.RequestsTo("/game_data").size(), before + 2);
    EXPECT_EQ(LastDataInfo(), "\"" + std::string(table) + "\"");
    EXPECT_EQ(StoredVersions()[table], 1);
    EXPECT_GT(std::filesystem::file_size(data.Path() / LDM::GetTableFileName(table)), 0u);
  }
}

// A table file that cannot be written (here a folder stands where it goes,
// which stops root too) keeps every old version of the sync: the table, and
// for the level pair its other half, are asked for again.
TEST_F(GameDataLoadTest, TableNotWrittenKeepsTheOldVersionsOfTheWholeSync) {
  int version = 1;
  for (const char* file : {LDM::FILE_NAME_TABLE_OPTION, LDM::FILE_NAME_TABLE_MAP_DATA}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> tables = {"option", "game", "game_map"};
    auto versions = [&tables](int v) {
      std::vector<std::pair<std::string, int>> list;
      for (const std::string& name : tables) list.emplace_back(name, v);
      return list;
    };
    Serve(versions(version), tables);
    Sync(2);
    ASSERT_EQ(StoredVersions()["option"], version);
    const std::filesystem::path blocker = data.Path() / file;
    std::filesystem::remove(blocker);
    std::filesystem::create_directories(blocker / "inside");

    nettest::LogCatcher log;
    Serve(versions(version + 1), tables);
    Sync(2);
    EXPECT_EQ(StoredVersions(), (std::map<std::string, int>{{"option", version}, {"game", version}, {"game_map", version}}));
    EXPECT_TRUE(log.Contains("no new version stored")) << ::testing::PrintToString(log.lines);
    Sync(2);
    EXPECT_EQ(LastDataInfo(), "\"option,game,game_map\"");
    EXPECT_EQ(StoredVersions()["game"], version);

    std::filesystem::remove_all(blocker);
    Sync(2);
    EXPECT_EQ(StoredVersions()["game_map"], version + 1);
    version += 2;
  }
}

TEST_F(GameDataLoadTest, VersionRequestWaitsForTheFirstReadingHoweverLongAndIsDroppedWhenItFindsNoNetwork) {
  // The bridge over a monitor that has not read yet.
  platform::ManualReachabilityMonitor& unread = laterMonitors[0];
  engine::GameObject::Create("Reachability")->AddComponent<IRVManager>()->internetReachabilityVerifier = &unread;
  NetworkManager::hooks.currentNetStatus = &IRVManager::CurrentNetStatus;
  Serve({{"game", 1}}, {"game"});
  sync->StartLoadData();
  nettest::StepNetFrames(20 * 50);  // no guess at how long a reading takes
  EXPECT_EQ(server.RequestCount(), 0u);
  unread.Set(platform::ReachabilityStatus::NetVerified);
  SettleAfter(2);
  EXPECT_EQ(server.RequestsTo("/game_data").size(), 2u);

  // A first reading that finds no network: the request is dropped.
  platform::ManualReachabilityMonitor& offline = laterMonitors[1];
  engine::GameObject::Create("Reachability")->AddComponent<IRVManager>()->internetReachabilityVerifier = &offline;
  sync->StartLoadData();
  nettest::StepNetFrames(10);
  offline.Set(platform::ReachabilityStatus::Offline);
  nettest::StepNetFrames(10);
  offline.Set(platform::ReachabilityStatus::NetVerified);  // too late: it is gone, not waiting
  nettest::StepNetFrames(10);
  EXPECT_EQ(server.RequestCount(), 2u);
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
