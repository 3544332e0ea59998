#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelRowMaker.h"
#include "data/DataEncryption.h"
#include "data/LocalDataManager.h"
#include "data/RealTimeOptionData.h"
#include "data/ServerDataTable.h"
#include "data/TableFixture.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "platform/Aes256Ecb.h"
#include "support/LogCatcher.h"

namespace {

using LDM = LocalDataManager;

ResPacketLoadGameTable Options(std::vector<std::pair<std::string, std::string>> rows) {
  ResPacketLoadGameTable answer;
  answer.m_spec_option.emplace();
  for (auto& [key, value] : rows) answer.m_spec_option->push_back(PacketDataOption{key, value});
  return answer;
}

PacketGameLevelData LevelRow(int32_t gid) {
  PacketGameLevelData row;
  row.gid = gid;
  row.map_count = 1;
  row.move_count = 20;
  row.collect_data = "N1:10";
  return row;
}

PacketGameMapData MapRow(int32_t gid, int32_t mid = 1) {
  PacketGameMapData row;
  row.gid = gid;
  row.mid = mid;
  row.board_data = MapData::GetDefaultBoardData();
  return row;
}

template <class T>
std::string Rows(const std::vector<T>& rows) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& row : rows) array.push_back(row);
  return array.dump();
}

std::string LevelRows(std::vector<int32_t> gids) {
  std::vector<PacketGameLevelData> rows;
  for (int32_t gid : gids) rows.push_back(LevelRow(gid));
  return Rows(rows);
}

std::string MapRows(std::vector<int32_t> gids) {
  std::vector<PacketGameMapData> rows;
  for (int32_t gid : gids) rows.push_back(MapRow(gid));
  return Rows(rows);
}

std::set<std::string> StoredTableNames() {
  std::set<std::string> names;
  if (auto list = LDM::GetTableVersion())
    for (const auto& row : list->m_DATA_VERSION.value_or(std::vector<PacketDataTableVersion>{}))
      names.insert(row.table_name);
  return names;
}

// A cache of the four stored tables, each different from its packed copy,
// with their versions stored.
class TableCacheReadTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Fresh();
  }

  // The cache as above, and a store that has read nothing yet.
  void Fresh() {
    Restart();
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry.path());
    ServerDataTable* table = ServerDataTable::Instance();
    table->InitTable();
    table->m_dicTableCoin.clear();
    Pack("SpecCoin", R"([{"lid": 1, "coin": 10}])");
    Pack("Option", R"([{"option_id": "MAX_LEVEL", "option_value": "50"}])");
    Pack("LevelData", LevelRows({1}));
    Pack("MapData", MapRows({1}));
    WriteLocal(LDM::FILE_NAME_TABLE_SPEC_COIN, R"([{"lid": 2, "coin": 20}])");
    WriteLocal(LDM::FILE_NAME_TABLE_OPTION, R"([{"option_id": "MAX_LEVEL", "option_value": "70"}])");
    WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, LevelRows({1, 2}));
    WriteLocal(LDM::FILE_NAME_TABLE_MAP_DATA, MapRows({1, 2}));
    ResPacketCheckTableVersion versions;
    versions.m_DATA_VERSION.emplace();
    for (const char* name : {"coin_price", "option", "game", "game_map", "event"})
      versions.m_DATA_VERSION->push_back(PacketDataTableVersion{0, name, 5});
    LDM::SaveTableVersion(versions);
  }

  // What the table store took, as (coin lid, level limit, level count).
  std::tuple<int32_t, int32_t, int> Served() {
    ServerDataTable* table = ServerDataTable::Instance();
    table->LoadTableFromLocalFile();
    const int32_t lid = table->m_dicTableCoin.empty() ? 0 : table->m_dicTableCoin.begin()->first;
    return {lid, ServerDataTable::MAX_LEVEL, ServerDataTable::Instance()->Catalogue().LevelCount()};
  }
};

// Each cached table, and what the store serves (as Served() tells it) when
// that one is lost and its packed copy stands in.
struct CachedTable {
  const char* file;
  const char* name;
  std::tuple<int32_t, int32_t, int> served;
};
const CachedTable kCachedTables[] = {
    {LDM::FILE_NAME_TABLE_SPEC_COIN, "coin_price", {1, 70, 2}},
    {LDM::FILE_NAME_TABLE_OPTION, "option", {2, 50, 2}},
    {LDM::FILE_NAME_TABLE_LEVEL_DATA, "game", {2, 70, 1}},
    {LDM::FILE_NAME_TABLE_MAP_DATA, "game_map", {2, 70, 1}},
};

TEST_F(TableCacheReadTest, IntactCacheServesItsOwnTables) {
  EXPECT_EQ(Served(), std::make_tuple(2, 70, 2));
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.size(), 2u);
}

// One byte of a cached file changed, at several places of each file: the
// packed copy of that table serves, and the table's stored version is gone so
// that the next sync fetches it. A file that still deciphers but does not
// read is deleted; one that does not decipher stays on disk.
TEST_F(TableCacheReadTest, ByteFlipsInEachTableFileServeThePackedCopyAndForgetTheVersion) {
  enum class Place { Start, Middle, BeforeLastBlock, LastBlock };
  for (const CachedTable& t : kCachedTables) {
    for (Place place : {Place::Start, Place::Middle, Place::BeforeLastBlock, Place::LastBlock}) {
      SCOPED_TRACE(std::string(t.file) + " place " + std::to_string(static_cast<int>(place)));
      Fresh();
      std::string text = *engine::DataFolder::ReadFile(t.file);
      const size_t cipherBytes = platform::Base64::Decode(text)->size();
      // Character i of the Base64 text holds bits 6i..6i+5 of the cipher text.
      size_t at = 0;
      switch (place) {
        case Place::Start: at = 0; break;
        case Place::Middle: at = text.size() / 2; break;
        case Place::BeforeLastBlock: at = (cipherBytes - 16) * 8 / 6 - 1; break;
        case Place::LastBlock: at = (cipherBytes - 8) * 8 / 6; break;
      }
      text[at] = text[at] == 'A' ? 'B' : 'A';
      data.Write(t.file, text);
      const bool deciphers = DataEncryption::DecryptString(text).has_value();
      if (place == Place::BeforeLastBlock) {
        ASSERT_TRUE(deciphers) << "the case must decipher";
      }
      if (place == Place::LastBlock) {
        ASSERT_FALSE(deciphers) << "the padding must break";
      }

      nettest::LogCatcher log;
      EXPECT_EQ(Served(), t.served);
      EXPECT_FALSE(StoredTableNames().contains(t.name));
      EXPECT_TRUE(StoredTableNames().contains("event"));
      EXPECT_EQ(engine::DataFolder::Exists(t.file), !deciphers);
      EXPECT_TRUE(log.Contains(t.file));
    }
  }
}

TEST_F(TableCacheReadTest, DecipheredFileThatIsNoTableIsDeletedAndThePackedCopyServes) {
  for (const std::string& plain : {std::string("[]"), std::string("plain words"), std::string(R"({"lid": 2})"),
                                   std::string(R"([{"lid": "two"}])")}) {
    SCOPED_TRACE(plain);
    Fresh();
    WriteLocal(LDM::FILE_NAME_TABLE_SPEC_COIN, plain);
    EXPECT_EQ(std::get<0>(Served()), 1);
    EXPECT_FALSE(engine::DataFolder::Exists(LDM::FILE_NAME_TABLE_SPEC_COIN));
    EXPECT_EQ(StoredTableNames(), (std::set<std::string>{"option", "game", "game_map", "event"}));
  }
}

// A cached table cut to nothing (0 bytes, or the cipher of an empty text) is
// no table: deleted, the packed copy serves, and its version is forgotten so
// that the next sync fetches it again.
TEST_F(TableCacheReadTest, AnEmptyTableFileIsDeletedAndItsVersionForgotten) {
  for (const CachedTable& t : kCachedTables) {
    for (const std::string& bytes : {std::string(), *DataEncryption::EncryptString("", kKey)}) {
      SCOPED_TRACE(std::string(t.file) + (bytes.empty() ? " of 0 bytes" : " of an empty text"));
      Fresh();
      data.Write(t.file, bytes);
      nettest::LogCatcher log;
      EXPECT_EQ(Served(), t.served);
      EXPECT_FALSE(engine::DataFolder::Exists(t.file));
      EXPECT_FALSE(StoredTableNames().contains(t.name));
      EXPECT_TRUE(StoredTableNames().contains("event"));
      EXPECT_TRUE(log.Contains(std::string(t.file) + " is empty")) << ::testing::PrintToString(log.lines);
    }
  }
}

// A save killed between writing its temporary file and renaming it leaves
// that file behind; the next start removes the cache's own, by exact name.
TEST_F(TableCacheReadTest, TemporaryFilesOfInterruptedSavesAreRemovedAtStart) {
  const std::vector<std::string> ours = {".LevelData.txt.tmp-a1B2c3", ".TableVersion.txt.tmp-ZZZZZZ",
                                         ".MapData.txt.tmp-000000", ".Option.txt.tmp-Qw3rTy"};
  const std::vector<std::string> others = {"LevelData.txt.tmp-a1B2c3", ".LevelData.txt.tmp-a1B2c",
                                           ".LevelData.txt.tmp-a1B2c3d", ".Notes.txt.tmp-a1B2c3"};
  for (const std::string& name : ours) data.Write(name, "half a tab");
  for (const std::string& name : others) data.Write(name, "not ours");
  EXPECT_EQ(Served(), std::make_tuple(2, 70, 2));
  for (const std::string& name : ours) EXPECT_FALSE(std::filesystem::exists(data.Path() / name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(data.Path() / name)) << name;
}

// The catalogue lives with the table store: a new start holds none of the
// rows the last one took until it loads them again.
TEST_F(TableCacheReadTest, ANewStartBeginsWithAnEmptyCatalogue) {
  EXPECT_EQ(std::get<2>(Served()), 2);
  Restart();
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue(), LevelCatalogue{});
  EXPECT_EQ(std::get<2>(Served()), 2);
}

// A kill between the two writes of a sync leaves new level rows beside the
// old sub-board rows, and the old versions. The mixed pair is refused: the
// packed pair serves, and both tables are fetched again.
TEST_F(TableCacheReadTest, LevelRowsWhoseSubBoardsDoNotMatchAreRefusedForThePackedPair) {
  WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, LevelRows({1, 2, 3}));
  nettest::LogCatcher log;
  EXPECT_EQ(std::get<2>(Served()), 1);
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.size(), 1u);
  EXPECT_TRUE(log.Contains("do not match (level 3 has none of its 1 sub-boards)")) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(StoredTableNames(), (std::set<std::string>{"coin_price", "option", "event"}));
  EXPECT_FALSE(LDM::ExistLocalTableFile("game"));
  EXPECT_FALSE(LDM::ExistLocalTableFile("game_map"));

  // A level naming two sub-boards where the rows hold one: the same.
  Fresh();
  PacketGameLevelData two = LevelRow(2);
  two.map_count = 2;
  WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, Rows(std::vector<PacketGameLevelData>{LevelRow(1), two}));
  EXPECT_EQ(std::get<2>(Served()), 1);
}

// A second load of the very texts the level model was made from keeps that
// model; a changed text or key, a reset, another install or a change of the
// model in between makes it again.
class LevelPairReloadTest : public TableCacheReadTest {
 protected:
  void SetUp() override {
    TableCacheReadTest::SetUp();
    installsBefore = LevelRowMaker::InstallCount();
  }

  int Installs() const { return LevelRowMaker::InstallCount() - installsBefore; }

  // The moves of each level in the catalogue.
  static std::vector<std::pair<int32_t, int32_t>> Catalogue() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& [gid, row] : ServerDataTable::Instance()->Catalogue().dicServerGameData)
      out.emplace_back(gid, row.move_count);
    return out;
  }

  int installsBefore = 0;
};

TEST_F(LevelPairReloadTest, SameTextsKeepTheModelAndAnyChangeInBetweenMakesItAgain) {
  const std::vector<std::pair<int32_t, int32_t>> cached = {{1, 20}, {2, 20}};
  struct Case {
    const char* what;
    std::function<void()> between;
    int installs;
    std::vector<std::pair<int32_t, int32_t>> catalogue;
  } cases[] = {
      {"nothing", [] {}, 1, cached},
      {"the local level file rewritten",
       [this] { WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, LevelRows({2, 1})); }, 2, cached},
      // The cached levels lack their sub-boards then: the packed pair is tried as well.
      {"the local sub-board file gone, the packed pair serves",
       [] { engine::DataFolder::DeleteFile(LDM::FILE_NAME_TABLE_MAP_DATA); }, 3, {{1, 20}}},
      {"the local key changed, the packed pair serves",
       [this] { UseKey("another-key-of-32-characters-!!!"); }, 2, {{1, 20}}},
      {"the catalogue emptied", [] { ServerDataTable::Instance()->Catalogue() = LevelCatalogue{}; }, 2, cached},
      {"the table store reset",
       [] {
         ServerDataTable::ResetClassState();
         GameWiring::InstallLevelModel();
       },
       2, cached},
      {"a new start", [this] { Restart(); },
       2, cached},
      {"the same rows installed by another way",
       [] {
         std::vector<PacketGameLevelData> levels = {LevelRow(1), LevelRow(2)};
         std::vector<PacketGameMapData> maps = {MapRow(1), MapRow(2)};
         ASSERT_FALSE(ServerDataTable::Instance()->InstallLevelPair(levels, maps));
       },
       3, cached},
      {"a level row changed in the catalogue",
       [] { ServerDataTable::Instance()->Catalogue().dicServerGameData[2].move_count = 5; },
       2, cached},
      {"the level rows taken as they are",
       [] { ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile(); }, 2, cached},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseKey(kKey);
    Fresh();
    installsBefore = LevelRowMaker::InstallCount();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    ASSERT_EQ(Catalogue(), cached);
    c.between();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    EXPECT_EQ(Installs(), c.installs);
    EXPECT_EQ(Catalogue(), c.catalogue);
    EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.size(), c.catalogue.size());
  }
}

// A pair whose install logs a warning is made again at every load, so the
// warning is never lost.
TEST_F(LevelPairReloadTest, APairThatWarnsIsMadeAgainAndWarnsAgain) {
  PacketGameLevelData odd = LevelRow(2);
  odd.collect_data = "N1:10,N2";
  WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, Rows(std::vector<PacketGameLevelData>{LevelRow(1), odd}));
  nettest::LogCatcher log;
  ServerDataTable::Instance()->LoadTableFromLocalFile();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
  EXPECT_EQ(Installs(), 2);
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& line) { return line.find(R"(collect goal "N2" skipped)") != std::string::npos; }),
            2);
}

// Server tables that do not check are not applied, not saved, not counted.
TEST_F(TableCacheReadTest, RefusedServerTablesLeaveTheTablesInUse) {
  PacketGameLevelData badMode = LevelRow(2);
  badMode.game_mode = 99;
  struct Case {
    const char* what;
    ResPacketLoadGameTable answer;
    const char* log;
  } cases[] = {
      {"no level rows", {}, "level rows from the server refused (no level rows)"},
      {"no sub-board rows", {}, "sub-board rows from the server refused (no sub-board rows)"},
      {"a level the reader refuses", {}, "level rows from the server refused (level 2: "},
      {"new levels without their sub-boards", {}, "level rows from the server refused (level 3 has none"},
      {"no coin prices", {}, "coin prices from the server refused"},
      {"no options", {}, "options from the server refused"},
  };
  cases[0].answer.m_spec_game.emplace();
  cases[0].answer.m_spec_game_map = std::vector<PacketGameMapData>{MapRow(1)};
  cases[1].answer.m_spec_game_map.emplace();
  cases[2].answer.m_spec_game = std::vector<PacketGameLevelData>{LevelRow(1), badMode};
  cases[3].answer.m_spec_game = std::vector<PacketGameLevelData>{LevelRow(1), LevelRow(2), LevelRow(3)};
  cases[4].answer.m_spec_coin_price.emplace();
  cases[5].answer.m_spec_option.emplace();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ServerDataTable* table = ServerDataTable::Instance();
    table->LoadTableFromLocalFile();  // the start
    const std::string levelsBefore = *LDM::GetFileContents(LDM::FILE_NAME_TABLE_LEVEL_DATA, true);
    const std::string mapsBefore = *LDM::GetFileContents(LDM::FILE_NAME_TABLE_MAP_DATA, true);
    nettest::LogCatcher log;
    table->SetTable(c.answer);
    EXPECT_EQ(Served(), std::make_tuple(2, 70, 2));
    EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.size(), 2u);
    EXPECT_TRUE(table->listLoadedTable.empty());
    EXPECT_TRUE(table->listSavedTable.empty());
    EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_LEVEL_DATA, true), levelsBefore);
    EXPECT_EQ(LDM::GetFileContents(LDM::FILE_NAME_TABLE_MAP_DATA, true), mapsBefore);
    EXPECT_TRUE(log.Contains(c.log)) << ::testing::PrintToString(log.lines);
  }
}

TEST_F(TableTest, OptionParseRules) {
  ServerDataTable* table = ServerDataTable::Instance();
  table->SetTable(Options({{"MAX_LEVEL", " +120 "}, {"CP_ENABLE", "1"}, {"SESSION_TIME_MINUTE", "abc"},
                           {"TUTORIAL_LV_3", "12"}, {"AD_INT_COUNT_ANDROID", "7x"}, {"DailyBonusCoinMin", "-5"}}));
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 120);
  EXPECT_TRUE(table->EnableVantrelCrossPromotion);
  EXPECT_EQ(table->SessionTimeMinute, 0);
  EXPECT_EQ(table->InterstitalGameClearCount, 0);
  EXPECT_EQ(table->dailyBonusTable.coinValueMin, -5);
  EXPECT_EQ(table->GetTutorialIndex(12), 2);
  EXPECT_EQ(table->GetTutorialIndex(13), -1);
  EXPECT_EQ(table->InterstitialGamePlayTime, 180);  // no key: the default stays

  // A later table without the keys keeps the last values; "true" is not true;
  // a level limit that does not parse, or is below 1, keeps the last one.
  table->SetTable(Options({{"CP_ENABLE", "true"}, {"MAX_LEVEL", "lots"}}));
  EXPECT_FALSE(table->EnableVantrelCrossPromotion);
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 120);
  EXPECT_EQ(table->GetTutorialIndex(12), 2);
  for (const char* bad : {"0", "-3", "", "99999999999"}) {
    table->SetTable(Options({{"MAX_LEVEL", bad}}));
    EXPECT_EQ(ServerDataTable::MAX_LEVEL, 120) << bad;
  }
  table->SetTable(Options({{"MAX_LEVEL", "60"}}));
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 60);
}

// Level numbers from 10000 on are no regular levels: a limit past them is cut,
// so the lobby never builds an episode list without end.
TEST_F(TableTest, ALevelLimitPastTheRegularLevelNumbersIsCut) {
  const struct {
    const char* given;
    int32_t limit;
  } cases[] = {{"60", 60}, {"9999", 9999}, {"10000", 9999}, {"2147483647", 9999}};
  for (const auto& c : cases) {
    ServerDataTable::Instance()->SetTable(Options({{"MAX_LEVEL", c.given}}));
    EXPECT_EQ(ServerDataTable::MAX_LEVEL, c.limit) << c.given;
  }
}

// What the server sends reaches the log as one short line of printable text.
TEST_F(TableTest, AnOptionValueReachesTheLogEscapedAndCut) {
  nettest::LogCatcher log;
  const std::string hostile = "\x1b[31m\r\nforged line\"\\" + std::string(1 << 20, 'z');
  ServerDataTable::Instance()->SetTable(Options({{"MAX_LEVEL", hostile}}));
  const auto line = std::find_if(log.lines.begin(), log.lines.end(),
                                 [](const std::string& l) { return l.find("option MAX_LEVEL") != std::string::npos; });
  ASSERT_NE(line, log.lines.end());
  EXPECT_LT(line->size(), 300u);
  EXPECT_TRUE(std::none_of(line->begin(), line->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
  EXPECT_NE(line->find(R"("\x1B[31m\x0D\x0Aforged line\"\\zz)"), std::string::npos) << *line;
  EXPECT_NE(line->find(std::to_string(hostile.size()) + " bytes"), std::string::npos) << *line;
}

TEST_F(TableTest, LookupsAndDailyBonus) {
  EXPECT_EQ(ServerDataTable::GetBoosterItemIndex(BoosterType::Shuffle), ServerItemIndex::None);
  EXPECT_EQ(ServerDataTable::GetBoosterItemIndex(BoosterType::PreSimpleBomb), ServerItemIndex::PreBoosterSimpleBomb);
  EXPECT_EQ(ServerDataTable::GetBoosterTypeFromServerItemIndex(16), BoosterType::NONE);
  EXPECT_EQ(ServerDataTable::GetBoosterTypeFromServerItemIndex(8), BoosterType::CandyPack);
  LiteDailyBonusTable bonus;
  bonus.priorityCoin = 1;
  bonus.coinValueMin = 3;
  bonus.coinValueMax = 5;
  for (int i = 0; i < 20; ++i) {
    RewardItemData item = bonus.GetRandRewardItemData();
    EXPECT_EQ(item.item_index, static_cast<int32_t>(ServerItemIndex::Coin));
    EXPECT_TRUE(item.value >= 3 && item.value <= 5);
  }
  RealTimeOptionData rating;
  rating.IsEnableUserLevelRating = true;
  rating.ListRatingLevel = {10};
  EXPECT_TRUE(rating.AskLevelRating(10));
  EXPECT_FALSE(rating.AskLevelRating(10));
  EXPECT_FALSE(rating.AskLevelRating(11));
}

TEST_F(TableTest, LanguageTexts) {
  ServerDataTable* table = ServerDataTable::Instance();
  engine::Text label("old");
  table->SetLangValue(&label, "TITLE");
  EXPECT_EQ(label.text, "");  // nothing fills the table in this build
  table->LoadLangTable({{"GOT", "  [COIN] coins at [LEVEL] in [CURRENCY]\\nbye "}, {"GOT", "second"}, {"", "x"}});
  EXPECT_EQ(table->m_dicTableLang.size(), 1u);
  EXPECT_EQ(table->GetLangValueParam("GOT", 12, 0, 0, 0, 0, 0, "", "", "", "", 0, 300, 0),
            "300 coins at 12 in [CURRENCY]\nbye");
  EXPECT_EQ(ServerDataTable::GetLangCode("German"), "GE");
  EXPECT_EQ(ServerDataTable::GetLangCode("Klingon"), "EN");
}

// The coin shop sells its rows in the order the table sent them, not by lid,
// also when they come back from the cache; a lid sent twice keeps its first row.
TEST_F(TableTest, CoinRowsKeepTheOrderTheyArrivedIn) {
  WriteLocal(LDM::FILE_NAME_TABLE_SPEC_COIN,
             R"([{"lid": 5, "coin": 50}, {"lid": 2, "coin": 20}, {"lid": 9, "coin": 90}, {"lid": 2, "coin": 7}])");
  ServerDataTable* table = ServerDataTable::Instance();
  table->LoadTableFromLocalFile();
  std::vector<std::pair<int32_t, int32_t>> shown;
  for (const PacketDataSpecCoin* row : table->CoinRowsInOrder()) shown.emplace_back(row->lid, row->coin);
  EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{5, 50}, {2, 20}, {9, 90}}));
}

TEST_F(TableTest, AnswerWithOnlyLevelRowsStoresThemAndReadsTheRestFromTheCache) {
  WriteLocal(LDM::FILE_NAME_TABLE_OPTION, R"([{"option_id": "MAX_LEVEL", "option_value": "77"}])");
  WriteLocal(LDM::FILE_NAME_TABLE_MAP_DATA, MapRows({1, 2}));  // the levels' sub-boards
  WriteLocal(LDM::FILE_NAME_TABLE_SPEC_COIN, R"([{"lid": 3, "coin": 100, "price": 0.99}])");
  ResPacketLoadGameTable answer;
  answer.m_spec_game = std::vector<PacketGameLevelData>{LevelRow(1), LevelRow(2)};
  ServerDataTable* table = ServerDataTable::Instance();
  table->SetTable(answer);
  table->LoadTableFromLocalFile();
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().LevelCount(), 2);
  EXPECT_EQ(table->listLoadedTable, std::vector<std::string>{"LevelData.txt"});
  EXPECT_EQ(table->listSavedTable, std::vector<std::string>{"LevelData.txt"});
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.size(), 2u);
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 77);
  ASSERT_EQ(table->m_dicTableCoin.count(3), 1u);
  EXPECT_EQ(table->m_dicTableCoin.at(3).coin, 100);
  EXPECT_FALSE(table->serverTable);
  // The level rows went to the cache as an array, the cached coin table was not rewritten.
  nlohmann::json stored = nlohmann::json::parse(*LDM::GetFileContents(LDM::FILE_NAME_TABLE_LEVEL_DATA, true));
  ASSERT_TRUE(stored.is_array());
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]["gid"], 2);
}

TEST_F(TableTest, CachedLevelRowsAsAnswerObjectOrArrayBothFeedTheLevelModel) {
  for (const std::string& text : {std::string(R"({"game": [{"gid": 5, "map_count": 1}]})"),
                                  std::string(R"([{"gid": 5, "map_count": 1}])")}) {
    ServerDataTable::Instance()->Catalogue() = LevelCatalogue{};
    WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, text);
    EXPECT_TRUE(ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile());
    EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicServerGameData.count(5), 1u) << text;
  }
  WriteLocal(LDM::FILE_NAME_TABLE_MAP_DATA, R"({"map": [{"gid": 5, "mid": 1, "board_data": ""}]})");
  EXPECT_TRUE(ServerDataTable::Instance()->LoadGameMapDataFromLocalFile());
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.count(5), 1u);
  // Nothing cached and nothing packed: false, and the level model is not fed.
  engine::DataFolder::DeleteFile(LDM::FILE_NAME_TABLE_LEVEL_DATA);
  EXPECT_FALSE(ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile());
}

// The profile calls the store itself, with nothing wired: its start loads
// the tables and holds the player's level under their limit.
TEST_F(TableTest, TheProfileStartLoadsTheTablesAndTakesTheirLevelLimit) {
  Pack("Option", R"([{"option_id": "MAX_LEVEL", "option_value": "55"}])");
  Pack("LevelData", LevelRows({1}));
  Pack("MapData", MapRows({1}));
  engine::Prefs::SetInt(PlayerDataManager::KEY_LEVEL, 70);
  PlayerDataManager* profile = PlayerDataManager::Instance();
  engine::Engine::Step();
  EXPECT_EQ(ServerDataTable::MAX_LEVEL, 55);
  EXPECT_EQ(profile->CurrentLevelNo, 55);
}

// Sub-board rows taken as they are into a model with no level rows: the
// store loads the cached level rows first, so the rows find their level.
TEST_F(TableTest, SubBoardRowsFirstLoadTheCachedLevelRows) {
  WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, R"([{"gid": 9, "map_count": 1}])");
  WriteLocal(LDM::FILE_NAME_TABLE_MAP_DATA, R"([{"gid": 9, "mid": 1}])");
  ASSERT_TRUE(ServerDataTable::Instance()->Catalogue().dicServerGameData.empty());
  EXPECT_TRUE(ServerDataTable::Instance()->LoadGameMapDataFromLocalFile());
  EXPECT_EQ(ServerDataTable::Instance()->Catalogue().dicServerGameData.count(9), 1u);
  ASSERT_EQ(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.count(9), 1u);
  EXPECT_TRUE(ServerDataTable::Instance()->Catalogue().dicArrayServerMapData.at(9)[0].has_value());
}

}  // namespace
