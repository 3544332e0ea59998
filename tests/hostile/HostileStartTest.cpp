// The game started as a player starts it, against a hostile world: crafted
// answers of the game server and the store page from a loopback server,
// damaged table-cache files, level rows that cannot be played, and profiles
// with flipped bits or cut short. Every case must reach the lobby and put the
// player's level on the board within a bounded number of frames; an error
// line other than the lost-board alarm's or the profile store's fails it.
// Random damage comes from fixed seeds, so a failure repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppState.h"
#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "data/TableSource.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "level/MapData.h"
#include "net/NetworkManager.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"
#include "support/LobbyProbe.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

using nlohmann::json;

// Frames a start may take to show the lobby, and the network to go quiet
// after it (each such frame waits at most one frame step for the network).
constexpr int kLobbyFrames = 400;
constexpr int kNetFrames = 250;

json Shipped(const std::string& name) {
  std::ifstream in(engine::Resources::Root() / "TableSource" / (name + ".json"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(TableSource::PackedText(name, text.str()));
}

// A version answer listing the four stored tables at `version`.
json Versions(int version) {
  json list = json::array();
  int seq = 1;
  for (const char* name : {"coin_price", "option", "game", "game_map"})
    list.push_back({{"seq", seq++}, {"table_name", name}, {"table_version", version}});
  return {{"m_DATA_VERSION", list}};
}

// One answer for both requests of the sync: versions above the packed ones
// and every table as shipped.
json ShippedAnswer() {
  json body = Versions(2);
  body["m_spec_coin_price"] = Shipped("SpecCoin");
  body["m_spec_option"] = Shipped("Option");
  body["m_spec_game"] = Shipped("LevelData");
  body["m_spec_game_map"] = Shipped("MapData");
  return body;
}

json& RowOf(json& rows, int gid, int mid = 0) {
  for (json& row : rows)
    if (row["gid"] == gid && (mid == 0 || row["mid"] == mid)) return row;
  throw std::runtime_error("no row " + std::to_string(gid));
}

void EraseLevel(json& rows, int gid) {
  for (auto it = rows.begin(); it != rows.end();) it = (*it)["gid"] == gid ? rows.erase(it) : it + 1;
}

class HostileStartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    online = true;
    ResetAppState(data.Path());
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry.path());
    std::ifstream in(engine::Resources::Root() / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    json settings = json::parse(text.str());
    settings["ReachabilityCheckURL"] = "";
    settings["GeoLocationURL"] = "";
    settings["GameServerURL"] = server.BaseUrl();
    settings["StoreAppDetailsURL"] = server.BaseUrl() + "store/apps/details?id=";
    config.Write("settings.json", settings.dump());
    Wire();
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }

  void Wire() {
    engine::DataFolder::SetPath(data.Path().string());
    GameSettingsFile::SetPath((config.Path() / "settings.json").string());
    GameWiring::Install();
    NetworkManager::hooks.currentNetStatus = [this] { return online ? 4 : 0; };
    FirstLoadScene::Register();
    GameScene::Register();
    SceneLobby::Register();
  }

  // The next start of the game on the same data folder.
  void Restart() {
    platform::HttpClient::AbortAll();
    engine::Engine::Reset();
    Wire();
  }


  static bool Alarmed() { return popuptest::Find(PopupType::PopupCommonAlarm) != nullptr; }

  // Starts the game, waits for the lobby and for the network to go quiet,
  // closes what the lobby opened by itself, then plays the player's level
  // (as far as the level limit lets it be).
  void StartAndPlay() {
    engine::SceneManager::Load(FirstLoadScene::kName);
    ASSERT_GE(nettest::StepFramesUntil(
                  [] { return SceneControlManager::CurrentSceneType == SceneType::Lobby && !SceneControlManager::IsLoadingScene; },
                  kLobbyFrames),
              0)
        << "no lobby";
    nettest::StepFramesUntil([] { return platform::HttpClient::ActiveCount() == 0; }, kNetFrames);
    // Notices and offers open one after another; each is closed as a player would.
    for (int quiet = 0, i = 0; quiet < 10 && i < 200; ++i) {
      nettest::StepNetFrames(1);
      const auto& open = PopupManager::Instance()->OpenedPopups();
      if (open.empty()) {
        ++quiet;
        continue;
      }
      quiet = 0;
      const PopupType kind = open.back()->m_PopupType;
      // One that shows neither button (the day's free spin) goes with a tap beside it.
      if (!popuptest::Press(kind, "ButtonClose") && !popuptest::Press(kind, "ButtonOK")) lobbytest::TapBeside();
      nettest::StepNetFrames(popuptest::kSettleFrames);
    }
    const int level = std::clamp(PlayerDataManager::Instance()->CurrentLevelNo, 1, ServerDataTable::GetLimitLevel());
    ASSERT_TRUE(lobbytest::Play(level)) << "level " << level << " not started";
    engine::Engine::StepFrames(60);
    EXPECT_GT(lobbytest::ChipsOnTheBoard(), 40) << "level " << level;
  }

  nettest::LoopbackServer server{std::chrono::seconds(600)};
  storetest::TempFolder data;
  storetest::TempFolder config;
  bool online = true;
};

// --- crafted answers of the game server

TEST_F(HostileStartTest, CraftedServerAnswersLeaveAStartThatPlays) {
  const std::string huge = "{\"pad\": \"" + std::string(platform::HttpRequest::kMaxResponseBytes + 1024, 'x') + "\"}";
  auto withOptions = [](std::vector<std::pair<std::string, std::string>> options) {
    json body = ShippedAnswer();
    json rows = json::array();
    for (auto& [key, value] : options) rows.push_back({{"option_id", key}, {"option_value", value}});
    body["m_spec_option"] = rows;
    return body.dump();
  };
  auto withLevels = [](const std::function<void(json& levels, json& maps)>& damage) {
    json body = ShippedAnswer();
    damage(body["m_spec_game"], body["m_spec_game_map"]);
    return body.dump();
  };
  std::string noSpaces(size_t{1} << 20, 'W');
  struct Case {
    const char* what;
    nettest::Reply reply;
    bool longTexts = false;  // notices and a store page of a megabyte
  };
  const Case cases[] = {
      {"long notices and a long store page", {200, ShippedAnswer().dump()}, true},
      {"not JSON", {200, "{\"m_DATA_VERSION\": [{\"table_name\": \"game\""}},
      {"an empty body", {200, ""}},
      {"an error page", {500, "<html><body>internal error</body></html>", "text/html"}},
      {"null", {200, "null"}},
      {"versions of the wrong type", {200, R"({"m_DATA_VERSION": "all"})"}},
      {"version rows of the wrong types", {200, R"({"m_DATA_VERSION": [{"table_name": 7, "table_version": "x"}]})"}},
      {"tables of the wrong type", {200, Versions(2).dump().substr(0, Versions(2).dump().size() - 1) +
                                             R"(, "m_spec_game": {"gid": 1}, "m_spec_option": [7]})"}},
      {"a number no type holds", {200, "{\"crypt_fail\": 1" + std::string(50000, '9') + "e99999}"}},
      {"an answer over the cap", {200, huge, "application/octet-stream"}},
      {"a gzip bomb", {200, huge, "application/json", 0, true}},
      {"an answer that stalls", {200, ShippedAnswer().dump(), "application/json", 0, false, 3, 0.6}},
      {"a level limit of 0", {200, withOptions({{"MAX_LEVEL", "0"}})}},
      {"a level limit below 0", {200, withOptions({{"MAX_LEVEL", "-7"}})}},
      {"a level limit past 32 bits", {200, withOptions({{"MAX_LEVEL", "99999999999"}})}},
      {"a level limit past the levels", {200, withOptions({{"MAX_LEVEL", "2147483647"}})}},
      {"option values of control bytes and length",
       {200, withOptions({{"MAX_LEVEL", "\x1b[2J\x07"}, {"SESSION_TIME_MINUTE", noSpaces},
                          {"AD_REWARD_GAME_LEVEL", "-2147483648"}, {"LOCAL_PUSH_ENABLE_INDEX", ",,x,9999999999,"},
                          {"DailyBonusCoinMin", "100"}, {"DailyBonusCoinMax", "-100"}})}},
      {"a level without moves", {200, withLevels([](json& levels, json&) { RowOf(levels, 3)["move_count"] = 0; })}},
      {"a goal of no kind", {200, withLevels([](json& levels, json&) { RowOf(levels, 3)["collect_data"] = "N9:5"; })}},
      {"a goal of 0", {200, withLevels([](json& levels, json&) { RowOf(levels, 3)["collect_data"] = "N1:0"; })}},
      {"a board of 80 cells", {200, withLevels([](json&, json& maps) {
                                 std::string& board = RowOf(maps, 3, 1)["board_data"].get_ref<std::string&>();
                                 board = board.substr(board.find(',') + 1);
                               })}},
      {"an unknown cell token", {200, withLevels([](json&, json& maps) {
                                   RowOf(maps, 3, 1)["board_data"] = "R:QQ" + RowOf(maps, 3, 1)["board_data"].get<std::string>().substr(1);
                                 })}},
      {"an empty board", {200, withLevels([](json&, json& maps) { RowOf(maps, 3, 1)["board_data"] = ""; })}},
      {"a hole at the player's level", {200, withLevels([](json& levels, json& maps) {
                                          EraseLevel(levels, 3);
                                          EraseLevel(maps, 3);
                                        })}},
      {"sub-boards past any count", {200, withLevels([](json& levels, json&) { RowOf(levels, 3)["map_count"] = 100000; })}},
      {"a level number past 32 bits", {200, withLevels([](json& levels, json&) { RowOf(levels, 3)["gid"] = 4294967296; })}},
  };
  std::string storeFiller;
  while (storeFiller.size() < (size_t{1} << 20)) storeFiller += "Current Version</div><span><div><span>";
  std::string notice;
  while (notice.size() < (size_t{256} << 10)) notice += "Thanks for playing! ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    engine::Prefs::SetInt(PlayerDataManager::KEY_LEVEL, 3);
    server.Script("/game_data", c.reply);
    if (c.longTexts) {
      server.Script("/store/apps/details", {200, storeFiller + "<html>nothing here</html>", "text/html"});
      server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[{"nid":31,"message":")" +
                                                  noSpaces + R"(","item_idx":1,"item_count":5},{"nid":32,"message":")" +
                                                  notice + R"(","item_idx":1,"item_count":5}]}})"});
    } else {
      server.Script("/store/apps/details", {404, ""});
      server.Script("/get_user_notice", {200, R"({"m_USER_NOTICE":{"result":"success","user_notice":[]}})"});
    }
    server.Script("/read_user_notice", {200, "{}"});
    tests::ExpectErrorLog lost("does not read", false);
    StartAndPlay();
    // What the answer left in the cache serves the next start, offline.
    Restart();
    online = false;
    StartAndPlay();
  }
}

// --- damaged table-cache files

namespace {

struct CacheDamage {
  std::string what;
  std::function<void(const std::filesystem::path& folder)> damage;
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// The cache as a sync leaves it, then one damage; the server still answers
// with the versions stored and the shipped tables. The first start may tell
// the player of a lost board; the damage must heal by the next one.
TEST_F(HostileStartTest, DamagedTableCacheFilesHealByTheNextStart) {
  const char* files[] = {LocalDataManager::FILE_NAME_TABLE_VERSION, LocalDataManager::FILE_NAME_TABLE_SPEC_COIN,
                         LocalDataManager::FILE_NAME_TABLE_OPTION, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA,
                         LocalDataManager::FILE_NAME_TABLE_MAP_DATA};
  std::vector<CacheDamage> damages;
  std::mt19937 random(37);
  for (const char* file : files) {
    const std::string name = file;
    damages.push_back({name + " of 0 bytes", [name](const auto& folder) { WriteBytes(folder / name, ""); }});
    {
      const uint32_t seed = random();
      damages.push_back({name + " cut, seed " + std::to_string(seed), [name, seed](const auto& folder) {
                           std::string bytes = ReadBytes(folder / name);
                           WriteBytes(folder / name, bytes.substr(0, std::mt19937(seed)() % bytes.size()));
                         }});
      damages.push_back({name + " bit flipped, seed " + std::to_string(seed), [name, seed](const auto& folder) {
                           std::string bytes = ReadBytes(folder / name);
                           std::mt19937 flip(seed);
                           bytes[flip() % bytes.size()] ^= static_cast<char>(1 << (flip() % 8));
                           WriteBytes(folder / name, bytes);
                         }});
    }
    damages.push_back({name + " left half-written by a kill", [name](const auto& folder) {
                         WriteBytes(folder / ("." + name + ".tmp-K1ll3d"), "half");
                       }});
  }
  const auto cacheRows = [](const std::function<void(json& levels, json& maps)>& damage) {
    return [damage](const std::filesystem::path&) {
      json levels = Shipped("LevelData"), maps = Shipped("MapData");
      damage(levels, maps);
      LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, levels.dump());
      LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_MAP_DATA, maps.dump());
    };
  };
  damages.push_back({"a hole at the player's level", cacheRows([](json& levels, json& maps) {
                       EraseLevel(levels, 5);
                       EraseLevel(maps, 5);
                     })});
  damages.push_back({"a level without its sub-boards", cacheRows([](json&, json& maps) { EraseLevel(maps, 5); })});
  damages.push_back({"a level without moves", cacheRows([](json& levels, json&) { RowOf(levels, 5)["move_count"] = -1; })});

  // A first sync fills the cache; each case starts from a copy of it.
  server.Script("/game_data", {200, ShippedAnswer().dump()});
  engine::Prefs::SetInt(PlayerDataManager::KEY_LEVEL, 5);
  StartAndPlay();
  ASSERT_TRUE(engine::DataFolder::Exists(LocalDataManager::FILE_NAME_TABLE_MAP_DATA));
  ASSERT_TRUE(engine::Prefs::Save());
  std::vector<std::pair<std::string, std::string>> synced;
  for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    synced.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));

  for (const CacheDamage& d : damages) {
    SCOPED_TRACE(d.what);
    TearDown();
    SetUp();
    for (const auto& [name, bytes] : synced) WriteBytes(data.Path() / name, bytes);
    Restart();
    d.damage(data.Path());
    {
      tests::ExpectErrorLog lost("does not read", false);
      StartAndPlay();
      Restart();
    }
    StartAndPlay();
    EXPECT_FALSE(Alarmed()) << "told of a lost board again";
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

// --- damaged profiles

// A profile of some play, then seeded single-bit flips and cuts of its file:
// the start survives each and plays on. What the store makes of the damage
// is the store's own to check.
TEST_F(HostileStartTest, DamagedProfilesStillStart) {
  online = false;
  engine::Prefs::SetInt(PlayerDataManager::KEY_LEVEL, 12);
  StartAndPlay();
  PlayerDataManager::Instance()->SetCoin(4321);
  ASSERT_TRUE(engine::Prefs::Save());
  const std::filesystem::path file = data.Path() / "prefs.json";
  const std::string good = ReadBytes(file);
  ASSERT_FALSE(good.empty());
  std::mt19937 random(1103);
  for (int i = 0; i < 24; ++i) {
    std::string bytes = good;
    const bool cut = i % 3 == 2;
    if (cut) {
      bytes.resize(random() % bytes.size());
    } else {
      bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
    }
    SCOPED_TRACE("damage " + std::to_string(i) + (cut ? " cut to " + std::to_string(bytes.size()) : " flip"));
    Restart();
    WriteBytes(file, bytes);
    std::filesystem::remove(data.Path() / "prefs.json.bak");
    tests::ExpectErrorLog store("prefs:", false);
    tests::ExpectErrorLog lost("does not read", false);
    StartAndPlay();
  }
}

}  // namespace
