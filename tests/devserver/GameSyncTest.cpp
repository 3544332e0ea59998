// The game against the development server, through its own net layer: the
// editor's commands change a level, and the game's start-up sync picks the
// change up.
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevServer.h"
#include "app/GameWiring.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "net/EditorKey.h"
#include "net/NetRequestLoadGameData.h"
#include "net/NetRequestLoadMapData.h"
#include "net/NetRequestSaveGameData.h"
#include "net/NetRequestSaveMapData.h"
#include "net/NetTestBase.h"
#include "net/ReqPacketSaveGameData.h"
#include "net/ReqPacketSaveMapData.h"
#include "net/ResPacketLoadGameData.h"
#include "net/ResPacketLoadMapData.h"
#include "net/ResPacketSaveGameData.h"
#include "net/ResPacketSaveMapData.h"

namespace {

// The server's folder is where the editor looks for its key: "devserver"
// in the game's data folder.
class DevServerSyncTest : public NetTest {
 protected:
  // The server's options come first because its constructor takes them. The settings file comes
  // after it because it holds the address that BaseUrl() returns, and the sync manager is fetched
  // last, once the settings path, resource roots and level model are in place.
  void SetUp() override {
    NetTest::SetUp();
    engine::DataFolder::SetPath(data.Path().string());
    devserver::DevServer::Options options;
    options.dataFolder = data.Path() / EditorKey::kFolder;
    options.seedFolder = GAME_TABLE_SOURCE_DIR;
    // Runs on the server's own thread while the test reads the list, hence the lock here and in
    // RequestCount.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex);
      requests.push_back(line);
    };
    dev = std::make_unique<devserver::DevServer>(options);
    dev->Start();
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before its path is handed to the settings.
    std::ofstream(settingsPath) << "{\"GameServerURL\": \"" << dev->BaseUrl()
                                << "\", \"TableCipherKey\": \"0123456789abcdefghijABCDEFGHIJ!#\"}";
    GameSettingsFile::SetPath(settingsPath.string());
    // Both roots point at a temporary folder into which the fixture puts nothing.
    engine::Resources::SetRoot(packed.Path().string());
    engine::Resources::SetGeneratedRoot(packed.Path().string());
    GameWiring::InstallLevelModel();
    PlayerDataManager::Instance();
    sync = GameDataLoadManager::Instance();
    GameDataLoadManager::hooks.isLobbyScene = [] { return false; };
    nettest::StepNetFrames(1);
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    // The log callback uses mutex and requests, which are declared after dev and so are destroyed
    // before it; dropping the server here ends it while both still exist.
    dev.reset();
    NetTest::TearDown();
    engine::DataFolder::ResetForTests();
  }

  size_t RequestCount() {
    std::lock_guard lock(mutex);
    return requests.size();
  }
  // Runs until `count` requests were answered, then two frames for the callbacks.
  void Settle(size_t count) {
    // Both conditions are needed: a request can be logged while the client is still busy with its
    // answer, and the client can be idle between two requests. A negative result means the
    // condition was never met.
    ASSERT_GE(nettest::StepFramesUntil(
                  [&] { return RequestCount() >= count && platform::HttpClient::ActiveCount() == 0; }),
              0);
    nettest::StepNetFrames(2);
  }
  void Sync() {
    // Counted before the sync starts, so that a fast answer cannot slip into the baseline: with 7
    // requests logged, Settle waits for 9.
    const size_t before = RequestCount();
    sync->StartLoadData();
    Settle(before + 2);  // the version request, then the table request
  }
  template <class T>
  T Await(Answer<T>& answer) {
    // These checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    // Without a record the caller gets a default T, and its own checks then fail.
    EXPECT_GE(nettest::StepFramesUntil([&] { return answer.called; }), 0);
    EXPECT_TRUE(answer.record.has_value());
    return answer.record.value_or(T{});
  }
  const LevelCatalogue& Catalogue() { return ServerDataTable::Instance()->Catalogue(); }

  storetest::TempFolder data;
  storetest::TempFolder packed;
  std::unique_ptr<devserver::DevServer> dev;
  GameDataLoadManager* sync = nullptr;
  std::mutex mutex;
  std::vector<std::string> requests;
};

}  // namespace

TEST_F(DevServerSyncTest, TheSyncPicksUpALevelTheEditorSaved) {
  Sync();
  ASSERT_EQ(Catalogue().LevelCount(), 60);
  const int shippedMoves = Catalogue().dicServerGameData.at(5).move_count;

  // The editor's save of level 5: its row, then each of its sub-boards.
  Answer<ResPacketLoadGameData> level;
  NetRequestLoadGameData::Request(5, level.Handler());
  const auto rows = Await(level).game.value_or(std::vector<PacketGameLevelData>{});
  ASSERT_EQ(rows.size(), 1u);
  PacketGameLevelData row = rows.front();
  // Set relative to the loaded value, so it always differs from it: 20 moves would become 24. The
  // other columns go back as they were received.
  row.move_count = shippedMoves + 4;
  auto save = std::make_shared<ReqPacketSaveGameData>(row);
  save->type = "UP";
  Answer<ResPacketSaveGameData> saved;
  NetRequestSaveGameData::Request(save, saved.Handler());
  EXPECT_NE(Await(saved).originalJson.find("\"result\":\"success\""), std::string::npos);

  Answer<ResPacketLoadMapData> boards;
  NetRequestLoadMapData::Request(5, boards.Handler());
  const auto maps = Await(boards).map.value_or(std::vector<PacketGameMapData>{});
  // With no boards the loop below would check nothing and still pass.
  ASSERT_FALSE(maps.empty());
  for (PacketGameMapData board : maps) {
    board.map_param = "Tutorial:4,5,4,4";
    // Declared per board and awaited in the same pass, so the handler's target outlives its
    // request.
    Answer<ResPacketSaveMapData> savedBoard;
    NetRequestSaveMapData::Request(std::make_shared<ReqPacketSaveMapData>(board), savedBoard.Handler());
    EXPECT_NE(Await(savedBoard).originalJson.find("\"result\":\"success\""), std::string::npos);
  }

  // This sync must also make two requests; if it stopped after the version check, Settle would
  // fail.
  Sync();
  EXPECT_EQ(Catalogue().dicServerGameData.at(5).move_count, shippedMoves + 4);
  ASSERT_TRUE(Catalogue().dicArrayServerMapData.at(5).front().has_value());
  EXPECT_EQ(Catalogue().dicArrayServerMapData.at(5).front()->map_param, "Tutorial:4,5,4,4");
  // Saving an existing level must neither add nor drop one.
  EXPECT_EQ(Catalogue().LevelCount(), 60);
}
