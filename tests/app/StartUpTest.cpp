#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "ui/SceneLobby.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "data/DataEncryption.h"
#include "data/GameDataLoadManager.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "data/TableSource.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "engine/TextRenderer.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "engine/Text.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/PopupCommon.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "app/AppState.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "services/PopupQXGoogleFamiliesPolicy.h"

namespace {

// From the first scene to the lobby behind the veil (0.6 s in, 0.8 s out at
// 50 frames a second), with room to spare.
constexpr int kStartUpFrames = 100;

// A fresh install with no network: the shipped settings, minus every
// outside address, and an empty data folder.
class StartUpTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetState();
    std::ifstream in(engine::Resources::Root() / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str());
    settings["ReachabilityCheckURL"] = "";
    settings["GeoLocationURL"] = "";
    settings["GameServerURL"] = "http://127.0.0.1:9/";
    config.Write("settings.json", settings.dump());
    GameSettingsFile::SetPath((config.Path() / "settings.json").string());
    GameWiring::Install();
    NetworkManager::hooks.currentNetStatus = [] { return 0; };
    FirstLoadScene::Register();
    GameScene::Register();
    SceneLobby::Register();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetState();
  }
  void ResetState() { ResetAppState(data.Path()); }

  storetest::TempFolder data;
  storetest::TempFolder config;
};

}  // namespace

TEST_F(StartUpTest, AFreshInstallOfflinePlaysTheFirstShippedLevel) {
  engine::SceneManager::Load(FirstLoadScene::kName);
  engine::Engine::StepFrames(kStartUpFrames);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Lobby);
  ASSERT_TRUE(lobbytest::Play(1));
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  ASSERT_NE(engine::SceneManager::GetScene(GameScene::kName), nullptr);
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 1);
  // Every shipped level can be reached: the limit is the last of them.
  ASSERT_FALSE(ServerDataTable::Instance()->Catalogue().dicServerGameData.empty());
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, ServerDataTable::Instance()->Catalogue().dicServerGameData.rbegin()->first);
  ASSERT_NE(BoardManager::main, nullptr);
  ASSERT_NE(GameMain::main, nullptr);
  EXPECT_EQ(GameMain::main->MoveCount(), MapData::Main()->moveCount);
  int chips = 0;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (Slot* cell = BoardManager::main->GetSlot(x, y); cell != nullptr && cell->GetChip() != nullptr) ++chips;
  EXPECT_GT(chips, 40);
}

TEST_F(StartUpTest, StartsOnThePlayersCurrentLevel) {
  engine::Prefs::SetInt(PlayerDataManager::KEY_LEVEL, 7);
  engine::SceneManager::Load(FirstLoadScene::kName);
  engine::Engine::StepFrames(kStartUpFrames);
  ASSERT_TRUE(lobbytest::Play(7));
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 7);
}

// The age question runs beside the start-up: the lobby comes as always with
// the question over it, which takes every tap until the keypad answers it.
TEST_F(StartUpTest, TheAgeQuestionComesOverTheLobbyAndHoldsNothingUp) {
  nettest::LoopbackServer service;
  service.Script(PopupQXGoogleFamiliesPolicy::kServicePath, {200, R"({"popup_on_android": 1})"});
  nlohmann::json settings = nlohmann::json::parse(std::ifstream(config.Path() / "settings.json"));
  settings[PopupQXGoogleFamiliesPolicy::kServiceUrlSetting] = service.BaseUrl();
  config.Write("settings.json", settings.dump());
  GameSettingsFile::Reload();
  engine::SceneManager::Load(FirstLoadScene::kName);
  ASSERT_GE(nettest::StepFramesUntil([] { return SceneControlManager::CurrentSceneType == SceneType::Lobby; },
                                     kStartUpFrames),
            0);
  engine::GameObject* gate = engine::SceneManager::Persistent().FindRoot("PopupQXGoogleFamiliesPolicy");
  ASSERT_NE(gate, nullptr);
  engine::GameObject* question = popuptest::FindDeep(gate, "ObjView");
  ASSERT_GE(nettest::StepFramesUntil([question] { return question->ActiveInHierarchy(); }), 0);
  nettest::StepNetFrames(kStartUpFrames);  // the veil's fade is over
  // Nothing under the question takes a tap.
  ASSERT_TRUE(lobbytest::TapBall(1));
  engine::Engine::StepFrames(popuptest::kSettleFrames);
  EXPECT_EQ(popuptest::Find(PopupType::PopupGameStart), nullptr);
  popuptest::Tap(popuptest::FindDeep(question, "Digit3"));
  popuptest::Tap(popuptest::FindDeep(question, "ButtonAccept"));
  engine::Engine::Step();
  EXPECT_EQ(engine::SceneManager::Persistent().FindRoot("PopupQXGoogleFamiliesPolicy"), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt(PopupQXGoogleFamiliesPolicy::kAgesKey), 3);
  EXPECT_TRUE(lobbytest::Play(1));
}

namespace {

// The player's level does not read at start-up: the cached level tables (and
// in some cases the packed copies) are the shipped ones with one damage.
class StartUpDamagedLevelTest : public StartUpTest {
 public:
  using Damage = std::function<void(nlohmann::json& levels, nlohmann::json& boards)>;

 protected:

  static nlohmann::json Shipped(const std::string& name) {
    std::ifstream in(engine::Resources::Root() / "TableSource" / (name + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(TableSource::PackedText(name, text.str()));
  }
  static void Damaged(const Damage& damage, nlohmann::json& levels, nlohmann::json& boards) {
    levels = Shipped("LevelData");
    boards = Shipped("MapData");
    if (damage) damage(levels, boards);
  }
  // Writes the damaged tables as the local cache.
  static void Cache(const Damage& damage) {
    nlohmann::json levels, boards;
    Damaged(damage, levels, boards);
    // Level 8 differs from the packed copy, to see that the cache still serves it.
    for (auto& row : levels)
      if (row["gid"] == 8) row["move_count"] = 33;
    ASSERT_TRUE(LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, levels.dump()));
    ASSERT_TRUE(LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_MAP_DATA, boards.dump()));
  }
  // Replaces the packed copies with damaged ones.
  void Pack(const Damage& damage) {
    std::filesystem::copy(engine::Resources::GeneratedRoot(), packed.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    nlohmann::json levels, boards;
    Damaged(damage, levels, boards);
    const std::string key = LocalDataManager::PackedKey().value();
    packed.Write("Table/LevelData.txt", DataEncryption::EncryptString(levels.dump(), key).value());
    packed.Write("Table/MapData.txt", DataEncryption::EncryptString(boards.dump(), key).value());
    engine::Resources::SetGeneratedRoot(packed.Path().string());
  }
  // Whether the version list the sync compares with holds the table.
  static bool StoredVersion(const std::string& table) {
    const auto list = LocalDataManager::GetTableVersion();
    if (!list || !list->m_DATA_VERSION) return false;
    return std::any_of(list->m_DATA_VERSION->begin(), list->m_DATA_VERSION->end(),
                       [&](const PacketDataTableVersion& row) { return row.table_name == table; });
  }
  static int ChipsOnTheBoard() { return lobbytest::ChipsOnTheBoard(); }
  static const PopupCommon* Alarm() {
    return dynamic_cast<const PopupCommon*>(popuptest::Find(PopupType::PopupCommonAlarm));
  }
  static bool Alarmed() {
    const PopupCommon* alarm = Alarm();
    return alarm != nullptr && alarm->TextTitle->text == "Error" &&
           alarm->TextMessage->text == "Sorry, Map board data is lost";
  }
  // Starts the app and plays the player's level from the lobby.
  void StartOnLevel(int level) {
    engine::Prefs::SetInt(PlayerDataManager::KEY_LEVEL, level);
    engine::SceneManager::Load(FirstLoadScene::kName);
    engine::Engine::StepFrames(kStartUpFrames);
    ASSERT_TRUE(lobbytest::Play(level));
    engine::Engine::StepFrames(kStartUpFrames);
  }

  storetest::TempFolder packed;
};

StartUpDamagedLevelTest::Damage RefuseGoal(int gid) {
  return [gid](nlohmann::json& levels, nlohmann::json&) {
    for (auto& row : levels)
      if (row["gid"] == gid) row["game_mode"] = 99;
  };
}

}  // namespace

TEST_F(StartUpDamagedLevelTest, APlayersLevelThatDoesNotReadIsToldAndPlayedAsPacked) {
  struct Case {
    const char* what;
    Damage damage;
    // Rows the table store itself refuses: it serves the whole packed pair
    // without a word, so the player's level reads and nothing is told.
    bool refusedByTheTables;
  };
  const Case cases[] = {
      {"a goal the reader refuses", RefuseGoal(7), true},
      {"a cell code the reader refuses",
       [](nlohmann::json&, nlohmann::json& boards) {
         for (auto& row : boards)
           if (row["gid"] == 7) row["board_data"] = "N";
       },
       true},
      {"no level row",
       [](nlohmann::json& levels, nlohmann::json&) {
         for (auto it = levels.begin(); it != levels.end();)
           it = (*it)["gid"] == 7 ? levels.erase(it) : it + 1;
       },
       false},
      {"no sub-board rows",
       [](nlohmann::json&, nlohmann::json& boards) {
         for (auto it = boards.begin(); it != boards.end();)
           it = (*it)["gid"] == 7 ? boards.erase(it) : it + 1;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Cache(c.damage);
    std::optional<tests::ExpectErrorLog> told;
    if (!c.refusedByTheTables) told.emplace("level 7 does not read");
    StartOnLevel(7);
    EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
    ASSERT_NE(MapData::Main(), nullptr);
    EXPECT_EQ(MapData::Main()->gid, 7);
    EXPECT_GT(ChipsOnTheBoard(), 40);
    EXPECT_EQ(Alarmed(), !c.refusedByTheTables);
    // Otherwise only the level that did not read is taken from the packed
    // copy (level 8's cached move count is 33, the packed one 15).
    EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicServerGameData.at(8).move_count,
              c.refusedByTheTables ? 15 : 33);
    // Either way the cached level tables no longer pass for current: the
    // next sync fetches them, so the player is not told again at every start.
    EXPECT_FALSE(StoredVersion("game"));
    EXPECT_FALSE(StoredVersion("game_map"));
    EXPECT_TRUE(StoredVersion("option"));
  }
}

TEST_F(StartUpDamagedLevelTest, ACachedLevelTableThatDoesNotReadStillPlaysThePlayersLevel) {
  ASSERT_TRUE(LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, "[{\"gid\": 1, no table"));
  StartOnLevel(7);
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 7);
  EXPECT_GT(ChipsOnTheBoard(), 40);
  // Every level is there to go on with, not only this one.
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().LevelCount(), 60);
}

TEST_F(StartUpDamagedLevelTest, WhenThePackedCopyDoesNotReadEitherTheFirstLevelIsPlayed) {
  Cache(RefuseGoal(7));
  Pack(RefuseGoal(7));
  tests::ExpectErrorLog told("does not read");
  StartOnLevel(7);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 1);
  EXPECT_GT(ChipsOnTheBoard(), 40);
  EXPECT_TRUE(Alarmed());
  // The profile keeps the player's level.
  EXPECT_EQ(PlayerDataManager::Instance()->CurrentLevelNo, 7);
}

TEST_F(StartUpDamagedLevelTest, WithNoLevelThatReadsTheGameSceneShowsTheAlarm) {
  const Damage both = [](nlohmann::json& levels, nlohmann::json& boards) {
    RefuseGoal(7)(levels, boards);
    RefuseGoal(1)(levels, boards);
  };
  Cache(both);
  Pack(both);
  tests::ExpectErrorLog told("does not read");
  StartOnLevel(7);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  ASSERT_NE(engine::SceneManager::GetScene(GameScene::kName), nullptr);
  EXPECT_EQ(BoardManager::main != nullptr ? ChipsOnTheBoard() : 0, 0);
  EXPECT_TRUE(Alarmed());
  // Told once, not once per try.
  int alarms = 0;
  for (const Popup* open : PopupManager::Instance()->OpenedPopups())
    alarms += open->m_PopupType == PopupType::PopupCommonAlarm ? 1 : 0;
  for (const WaitingPopupItem& waiting : PopupManager::Instance()->waitingPopups)
    alarms += waiting.Type == PopupType::PopupCommonAlarm ? 1 : 0;
  EXPECT_EQ(alarms, 1);
  // ... and on screen, over the level.
  EXPECT_TRUE(Alarm()->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(PopupManager::Instance()->CurrentPopupObject(), Alarm());
}

TEST_F(StartUpDamagedLevelTest, TheLostBoardAlarmSpeaksTheDeviceLanguage) {
  const struct {
    const char* locale;
    const char* title;
    const char* message;
  } cases[] = {
      {"en_US.UTF-8", "Error", "Sorry, Map board data is lost"},
      {"fr_FR.UTF-8", "Erreur", "Désolé, les données du plateau de ce niveau sont perdues."},
      {"de_DE.UTF-8", "Fehler", "Leider sind die Spielfelddaten dieses Levels verloren gegangen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    TearDown();
    SetUp();
    const Damage both = [](nlohmann::json& levels, nlohmann::json& boards) {
      RefuseGoal(7)(levels, boards);
      RefuseGoal(1)(levels, boards);
    };
    Cache(both);
    Pack(both);
    engine::Device::SetLanguageOverride(c.locale);
    tests::ExpectErrorLog told("does not read");
    StartOnLevel(7);
    const PopupCommon* alarm = Alarm();
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->TextTitle->text, c.title);
    EXPECT_EQ(alarm->TextMessage->text, c.message);
  }
}
