// A level played by the bot, start to lobby, as analytics sees it: the
// context's counters, the level record handed on once at the end, and the
// level's end event with its counters in the local event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppState.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "board/GameMain.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Engine.h"
#include "engine/StoreTestSupport.h"
#include "net/CurrentLevelCache.h"
#include "platform/SocialSdk.h"
#include "services/AppEventManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupType.h"
#include "ui/SceneControlManager.h"

namespace {

class AnalyticsLevelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    platform::SocialSdk::Init();
    platform::SocialSdk::SetLogFile(log);
    CurrentLevelCache::hooks.sendGameComplete = [this](const CurrentLevelCache::LevelFigures& f) {
      records.push_back(f);
    };
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  // The parameters of every logged event of that name, as the file holds them.
  std::vector<nlohmann::json> Logged(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event.at("name") == name) found.push_back(event.at("parameters"));
    }
    return found;
  }

  storetest::TempFolder data;
  std::filesystem::path log = data.Path() / "app_events.jsonl";
  std::vector<CurrentLevelCache::LevelFigures> records;
};

TEST_F(AnalyticsLevelTest, ABotPlayedLevelCountsItsMovesAndBoostersAndLogsItsEnd) {
  constexpr int kLevel = 53;  // won with the hammer
  constexpr int kHammers = 4;
  PlayerDataManager::Instance()->UpdateBoosterData(BoosterType::Hammer, kHammers);
  const LevelBot::Outcome o = LevelBot::Play(kLevel, 1, 50 * 600, LevelBot::Choice::Goals, true, {}, true);
  ASSERT_TRUE(o.won);
  ASSERT_GT(o.boosters, 0);
  const AppEventTempBox& box = AppEventManager::m_TempBox;
  EXPECT_EQ(box.UsedMoveCount, o.moves) << o.boosters << " boosters";  // a hammer spends no move
  EXPECT_EQ(box.listUsedBoosterOrder, std::vector<BoosterType>(static_cast<size_t>(o.boosters), BoosterType::Hammer));
  EXPECT_EQ(CurrentLevelCache::UsedBoosterCounts[7], o.boosters);
  EXPECT_EQ(box.gameContinueCount + CurrentLevelCache::CoinMoveCount + CurrentLevelCache::ADMoveCount, 0);
  EXPECT_EQ(box.sessionGameClearCount, 1);
  EXPECT_TRUE(records.empty());  // not before the level is left

  const int32_t movesLeft = GameMain::main->remainMoveCount;
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonClose"));
  engine::Engine::StepFrames(100);
  EXPECT_EQ(SceneControlManager::NewSceneType, SceneType::Lobby);
  ASSERT_EQ(records.size(), 1u);  // once per end
  EXPECT_EQ(records[0].gid, kLevel);
  EXPECT_TRUE(records[0].isLevelCleared);
  EXPECT_EQ(records[0].usedBoosterCount, o.boosters);
  EXPECT_EQ(records[0].leftMoveCount, movesLeft);
  EXPECT_GE(records[0].starCount, 1);

  const std::vector<nlohmann::json> cleared = Logged("LEVEL_CLEARED_M");
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].at("LEVEL_NUMBER"), kLevel);
  EXPECT_EQ(cleared[0].at("NUMBER_OF_MOVES_LEFT"), movesLeft);
  EXPECT_EQ(cleared[0].at("NUMBER_OF_ITEMS_USED"), o.boosters);
  EXPECT_EQ(cleared[0].at("ITEM_TYPE_USED_1"), "Magic Hammer");
  EXPECT_EQ(cleared[0].at("GAME_RESULT_NUMBER_OF_STARS"), records[0].starCount);
  EXPECT_EQ(Logged("ITEM_INGAME_USED_M").size(), static_cast<size_t>(o.boosters));
}

// A level the bot won with hammers, back to the lobby: the stretch in the
// lobby, each hammer, the clear's reports (no unmatched swap, so no such
// report), the clear popup's close and the stretch in the level, in order.
TEST_F(AnalyticsLevelTest, ABotPlayedLevelLeavesItsEventsInOrder) {
  PlayerDataManager::Instance()->UpdateBoosterData(BoosterType::Hammer, 4);
  platform::SocialSdk::ClearLoggedEvents();
  const LevelBot::Outcome o = LevelBot::Play(53, 1, 50 * 600, LevelBot::Choice::Goals, true, {}, true);
  ASSERT_TRUE(o.won);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonClose"));
  engine::Engine::StepFrames(100);
  ASSERT_EQ(AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount, 0);

  std::vector<std::string> wanted = {"TIME_SPENT_M_2"};
  wanted.insert(wanted.end(), static_cast<size_t>(o.boosters), "ITEM_INGAME_USED_M");
  for (const char* name : {"LEVEL_CLEARED_M", "LEVEL_CLEAR_SCORE_M", "MISC_SHUFFLE_OCCURRED_M", "POPUP_LEVEL_CLEARED",
                           "TIME_SPENT_M_2"})
    wanted.emplace_back(name);
  std::vector<std::string> names;
  for (const platform::AppEventRecord& e : platform::SocialSdk::LoggedEvents()) names.push_back(e.name);
  EXPECT_EQ(names, wanted);
  const std::vector<nlohmann::json> left = Logged("TIME_SPENT_M_2");
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].at("WHERE"), "Lobby");
  EXPECT_EQ(left[1].at("WHERE"), "In-game");
}

}  // namespace
