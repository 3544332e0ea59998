#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/LocalDataManager.h"
#include "data/RealTimeOptionData.h"
#include "data/ServerDataTable.h"
#include "data/TableFixture.h"
#include "engine/DataFolder.h"
#include "engine/Text.h"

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

TEST_F(TableTest, AnswerWithOnlyLevelRowsStoresThemAndReadsTheRestFromTheCache) {
  WriteLocal(LDM::FILE_NAME_TABLE_OPTION, R"([{"option_id": "MAX_LEVEL", "option_value": "77"}])");
  WriteLocal(LDM::FILE_NAME_TABLE_SPEC_COIN, R"([{"lid": 3, "coin": 100, "price": 0.99}])");
  ResPacketLoadGameTable answer;
  answer.m_spec_game = std::vector<PacketGameLevelData>{LevelRow(1), LevelRow(2)};
  ServerDataTable* table = ServerDataTable::Instance();
  table->SetTable(answer);
  table->LoadTableFromLocalFile();
  EXPECT_EQ(MapData::LevelCount(), 2);
  EXPECT_EQ(table->listLoadedTable, std::vector<std::string>{"LevelData.txt"});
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
    MapData::ResetClassState();
    WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, text);
    EXPECT_TRUE(ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile());
    EXPECT_EQ(MapData::dicServerGameData.count(5), 1u) << text;
  }
  WriteLocal(LDM::FILE_NAME_TABLE_MAP_DATA, R"({"map": [{"gid": 5, "mid": 1, "board_data": ""}]})");
  EXPECT_TRUE(ServerDataTable::Instance()->LoadGameMapDataFromLocalFile());
  EXPECT_EQ(MapData::dicArrayServerMapData.count(5), 1u);
  // Nothing cached and nothing packed: false, and the level model is not fed.
  engine::DataFolder::DeleteFile(LDM::FILE_NAME_TABLE_LEVEL_DATA);
  EXPECT_FALSE(ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile());
}

TEST_F(TableTest, WakingHandsTheProfileAndLevelModelTheirHooksUnlessSet) {
  bool mine = false;
  PlayerDataManager::hooks.loadTableFromLocalFile = [&] { mine = true; };
  ServerDataTable::Instance();
  ASSERT_TRUE(PlayerDataManager::hooks.maxLevel);
  ServerDataTable::MAX_LEVEL = 55;
  EXPECT_EQ(PlayerDataManager::hooks.maxLevel(), 55);
  PlayerDataManager::hooks.loadTableFromLocalFile();
  EXPECT_TRUE(mine);
  WriteLocal(LDM::FILE_NAME_TABLE_LEVEL_DATA, R"([{"gid": 9, "map_count": 1}])");
  ASSERT_TRUE(MapData::hooks.loadLevelRowsFromLocalFile);
  EXPECT_TRUE(MapData::hooks.loadLevelRowsFromLocalFile());
  EXPECT_EQ(MapData::dicServerGameData.count(9), 1u);
}

}  // namespace
