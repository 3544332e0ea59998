// A replayed game runs offline: with every web address of the settings
// pointed at a loopback server, a replay sends it nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/InputReplay.h"
#include "board/GameMain.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"
#include "ui/UIManager.h"

namespace {

class ReplayOfflineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DataFolder::SetPath(data.Path().string());
    // The shipped settings, each web address moved to the loopback server.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(GameSettingsFile::Path()));
    ASSERT_TRUE(settings.is_object());
    for (auto& [key, value] : settings.items()) {
      if (!value.is_string()) continue;
      const std::string text = value.get<std::string>();
      const size_t scheme = text.find("://");
      if (scheme == std::string::npos) continue;
      const size_t path = text.find('/', scheme + 3);
      value = server.BaseUrl() + (path == std::string::npos ? "" : text.substr(path + 1));
    }
    std::ofstream(settingsPath) << settings.dump();
    GameSettingsFile::SetPath(settingsPath.string());
    // As `game --replay` starts.
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove(settingsPath, ec);
  }

  nettest::LoopbackServer server;
  storetest::TempFolder data;
  std::filesystem::path settingsPath =
      std::filesystem::temp_directory_path() / ("replay-offline-settings-" + std::to_string(::getpid()) + ".json");
};

// Its last moves stand the UI root up (the HUD shakes a booster then), and
// the UI root asks the store page for the published version a second later.
TEST_F(ReplayOfflineTest, AReplaySendsNothing) {
  const InputReplay replay = InputReplay::Made(6, 1, 50, {});
  uint64_t digest = 0;
  std::string error;
  ASSERT_TRUE(replay.Play(digest, error)) << error;
  ASSERT_NE(GameMain::main, nullptr);
  GameMain::main->SetMoveCount(3);
  nettest::StepNetFrames(50 * 3);
  ASSERT_NE(UIManager::Live(), nullptr);
  EXPECT_EQ(platform::HttpClient::ActiveCount(), 0);
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
