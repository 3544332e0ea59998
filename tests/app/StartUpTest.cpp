#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LobbyHandOver.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/MapData.h"
#include "board/Slot.h"
#include "data/DataEncryption.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/SceneControlManager.h"
#include "app/AppState.h"
#include "support/EngineFixture.h"

namespace {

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
    LobbyHandOver::Register();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetState();
    engine::DataFolder::ResetForTests();
    GameSettingsFile::ResetForTests();
  }
  void ResetState() { ResetAppState(data.Path()); }

  storetest::TempFolder data;
  storetest::TempFolder config;
};

}  // namespace

TEST_F(StartUpTest, AFreshInstallOfflinePlaysTheFirstShippedLevel) {
  engine::SceneManager::Load(FirstLoadScene::kName);
  engine::Engine::StepFrames(10);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  ASSERT_NE(engine::SceneManager::GetScene(GameScene::kName), nullptr);
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 1);
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 40);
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
  engine::Engine::StepFrames(10);
  ASSERT_NE(MapData::Main(), nullptr);
  EXPECT_EQ(MapData::Main()->gid, 7);
}
