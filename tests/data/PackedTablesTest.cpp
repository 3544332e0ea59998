/*
 * Checks the game's packed tables end to end, from cipher text to boards a player can refill. The
 * first test deciphers the stored copies and compares them with the JSON sources, then tries the
 * step that turns written rows into board text. The second loads the tables through
 * ServerDataTable and builds a MapData from each catalogue row. Both rely on SetUp pointing the
 * data folder at an empty temporary one before a table is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameWiring.h"
#include "level/LevelDataError.h"
#include "level/MapData.h"
#include "data/DataEncryption.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "data/TableSource.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "support/EngineFixture.h"

namespace {

// The tables the game ships: the build's packed copies, an empty data folder.
class PackedTablesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DataFolder::SetPath(data.Path().string());
    GameWiring::InstallLevelModel();
  }
  static std::string Source(const std::string& name) {
    std::ifstream in(engine::Resources::Root() / "TableSource" / (name + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  storetest::TempFolder data;
};

TEST_F(PackedTablesTest, PackedCopiesDecipherToTheSources) {
  // The optional is asserted before use because every decipher below dereferences it.
  std::optional<std::string> key = LocalDataManager::PackedKey();
  ASSERT_TRUE(key);
  for (const std::string& name : TableSource::Names()) {
    std::optional<std::string> packed = engine::Resources::LoadText(LocalDataManager::kPackedFolder + name);
    ASSERT_TRUE(packed) << name;
    std::optional<std::string> plain = DataEncryption::DecryptString(*packed, *key);
    ASSERT_TRUE(plain) << name;
    // Both sides are compared as parsed JSON, so spacing and the order of object keys make no
    // difference.
    EXPECT_EQ(nlohmann::json::parse(*plain), nlohmann::json::parse(TableSource::PackedText(name, Source(name))))
        << name;
  }
  // A board written as rows, top row first, packs bottom row first.
  std::vector<std::string> rows(9, "R R R R R R R R R");
  rows[0] = "N1 R R R R R R R N2";
  rows[8] = "0 E R R R R R R 0";
  const std::string text = TableSource::BoardText(rows);
  EXPECT_EQ(text.substr(0, 18), "0,E,R,R,R,R,R,R,0,");
  EXPECT_EQ(text.substr(text.size() - 19), "N1,R,R,R,R,R,R,R,N2");
  // Two cells where the other rows have nine: a short row must throw rather than shift the cells
  // after it.
  rows[3] = "R R";
  EXPECT_THROW(TableSource::BoardText(rows), std::exception);
}

TEST_F(PackedTablesTest, EveryShippedLevelReadsAndRefills) {
  ServerDataTable* table = ServerDataTable::Instance();
  table->LoadTableFromLocalFile();
  EXPECT_FALSE(table->m_dicTableCoin.empty());
  ASSERT_GE(ServerDataTable::Instance()->Catalogue().LevelCount(), 50);
  // Every shipped level can be reached: the limit is the last of them.
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, ServerDataTable::Instance()->Catalogue().dicServerGameData.rbegin()->first);
  for (const auto& [gid, row] : ServerDataTable::Instance()->Catalogue().dicServerGameData) {
    SCOPED_TRACE("level " + std::to_string(gid));
    std::unique_ptr<MapData> level;
    try {
      level = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), gid);
    } catch (const LevelDataError& e) {
      // A level that does not read is recorded and skipped, so one run names all such levels.
      ADD_FAILURE() << e.what();
      continue;
    }
    // This assertion ends the test on a mismatch.
    ASSERT_EQ(level->SubMapCount(), row.map_count);
    EXPECT_FALSE(row.collect_data.empty()) << "a level without goals cannot be won";
    for (int m = 0; m < level->SubMapCount(); ++m) {
      const MapBoardData& board = *level->listBoardData[static_cast<size_t>(m)];
      // Each column refills from a generator on its topmost cell.
      for (int x = 0; x < MapData::MaxWidth; ++x) {
        // The scan goes down from the highest y and stops at the first slot; y 0 is the bottom
        // row. A column without slots leaves top at -1 and is skipped.
        int top = -1;
        for (int y = MapData::MaxHeight - 1; y >= 0 && top < 0; --y)
          if (board.GetSlot(x, y)) top = y;
        if (top < 0) continue;
        const BoardPosition p(x, top);
        // Either kind of generator will do, but it must sit on exactly this cell.
        EXPECT_TRUE(board.dicGeneratorDropBlock.count(p) || board.dicGeneratorSpecialDropBlock.count(p))
            << "sub-board " << m + 1 << " column " << x;
      }
    }
  }
}

}  // namespace
