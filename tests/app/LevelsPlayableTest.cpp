// Every shipped level is played headless by the bot, playing for its goals,
// from a few seeds: at least one game is won within the level's moves, and
// none crashes or stalls (each is decided within the frame cap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/InputReplay.h"
#include "app/LevelBot.h"
#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "level/CollectBlockType.h"
#include "data/BoosterType.h"
#include "board/GameMain.h"
#include "level/GoalTarget.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/MapDataCollectBlock.h"
#include "data/DataEncryption.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StoreTestSupport.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "app/AppState.h"
#include "support/EngineFixture.h"
#include "ui/SceneControlManager.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The first forty, the levels that bring in one mechanic each, the roads
// (two of them of two sub-boards played through the change), the level
// that wants boosters, the digging levels and the yarn level.
const std::vector<int> kShippedLevels = [] {
  std::vector<int> gids;
  for (int gid = 1; gid <= 58; ++gid) gids.push_back(gid);
  return gids;
}();
// Levels a swap alone rarely wins: the bot is given hammers and uses them.
struct BoosterLevel {
  int gid;
  int hammers;
};
constexpr BoosterLevel kBoosterLevels[] = {{53, 4}};
const BoosterLevel* BoostersOf(int gid) {
  for (const BoosterLevel& level : kBoosterLevels)
    if (level.gid == gid) return &level;
  return nullptr;
}
constexpr uint64_t kSeeds = 4;
// Ten minutes of play at 50 frames a second: far beyond any level's moves.
constexpr int64_t kFrameCap = 50 * 600;

class LevelsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetState();
  }
  // A new engine and game state with the shipped tables loaded, as at start.
  void Fresh() {
    ResetState();
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
  }
  void ResetState() { ResetAppState(data.Path()); }
  // The goals still open when the game ended, as "type:count" pairs.
  static std::string OpenGoals() {
    std::string open;
    if (const GameMain* game = GameMain::main)
      for (int i = 0; i < GameMain::kCollectCount; ++i)
        if (const int32_t left = game->countOfEachTargetCount[static_cast<size_t>(i)]; left > 0)
          open += " " + std::to_string(i) + ":" + std::to_string(left);
    return open.empty() ? " none" : open;
  }
  storetest::TempFolder data;
};

class LevelsPlayableTest : public LevelsTest, public ::testing::WithParamInterface<int> {};

std::string LevelName(const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); }

}  // namespace

TEST_F(LevelsTest, CatalogueShipsLevelsTheirGoalFamilyCanFinish) {
  ASSERT_EQ(ServerDataTable::Instance()->Catalogue().LevelCount(), static_cast<int>(kShippedLevels.size()))
      << "the packed tables are missing or the level list changed";
  for (const int gid : kShippedLevels) {
    const MapData level(ServerDataTable::Instance()->Catalogue(), gid);
    EXPECT_EQ(level.gid, gid);
    EXPECT_TRUE(std::is_sorted(level.scorePoint.begin(), level.scorePoint.end())) << "level " << gid;
    // Only a road's exit leads on to a further board, and a road needs one
    // to lead to; a digging level's later sub-boards are its digging grid.
    if (level.target == GoalTarget::Pennivale || level.target == GoalTarget::Digging)
      EXPECT_GE(level.SubMapCount(), 2) << "level " << gid;
    else
      EXPECT_EQ(level.SubMapCount(), 1) << "level " << gid;
    // Every road board but the last is left through an exit gate on one of its cells.
    if (level.target == GoalTarget::Pennivale) {
      for (int i = 0; i + 1 < level.SubMapCount(); ++i) {
        const MapBoardData& b = *level.listBoardData[static_cast<size_t>(i)];
        EXPECT_TRUE(b.GetSlot(b.gateExitX, b.gateExitY)) << "level " << gid << " sub-board " << i;
      }
    }
    // Under jelly a crush paints the cell and leaves its rock candy whole.
    if (level.target == GoalTarget::Jelly) {
      for (const MapDataCollectBlock& goal : level.collectBlocks)
        EXPECT_NE(goal.GetCollectBlockType(), CollectBlockType::RockCandy) << "level " << gid;
    }
  }
}

TEST_P(LevelsPlayableTest, WonByTheBotFromOneOfAFewSeeds) {
  const int gid = GetParam();
  ASSERT_TRUE(ServerDataTable::Instance()->Catalogue().HasLevel(gid)) << "the packed tables are missing";
  const BoosterLevel* boosters = BoostersOf(gid);
  std::string games;
  bool won = false;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    if (seed > 1) Fresh();
    PlayerDataManager* profile = PlayerDataManager::Instance();
    // Stored, as the level's start reads the stock back.
    if (boosters != nullptr) profile->UpdateBoosterData(BoosterType::Hammer, boosters->hammers);
    const LevelBot::Outcome o =
        LevelBot::Play(gid, seed, kFrameCap, LevelBot::Choice::Goals, false, {}, boosters != nullptr);
    games += "\n  seed " + std::to_string(seed) + (o.won ? ": won" : o.lost ? ": lost" : ": undecided") + " after " +
             std::to_string(o.moves) + " moves, " + std::to_string(o.boosters) + " boosters, " +
             std::to_string(o.frames) + " frames, open goals" + OpenGoals();
    EXPECT_TRUE(o.won || o.lost) << "level " << gid << " stalled" << games;
    if (boosters != nullptr) {
      // Each tap of the bot was a hammer paid for from the stock.
      EXPECT_GT(o.boosters, 0) << "level " << gid << games;
      EXPECT_EQ(profile->BoosterCount[static_cast<size_t>(BoosterType::Hammer)], boosters->hammers - o.boosters)
          << "level " << gid << games;
    }
    // A road level is won on its last sub-board, reached through every change.
    if (o.won && ServerDataTable::Instance()->Catalogue().GetGoalTarget(gid) == GoalTarget::Pennivale &&
        BoardManager::main != nullptr && MapData::Main() != nullptr) {
      EXPECT_EQ(BoardManager::main->CurrentMapIndex, MapData::Main()->SubMapCount() - 1) << "level " << gid << games;
    }
    won = won || o.won;
    // The sanitizer build is slow: once won, the other seeds add little.
    if (won && kSanitized) break;
  }
  EXPECT_TRUE(won) << "level " << gid << " was never won" << games;
}

// The level that wants boosters: from the same seeds the swaps alone lose
// where the hammers win.
TEST_F(LevelsTest, TheBoosterLevelIsLostBySwapsAndWonWithTheHammer) {
  const BoosterLevel* level = BoostersOf(53);
  ASSERT_NE(level, nullptr);
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    for (const bool hammers : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (hammers ? " with hammers" : " swaps only"));
      Fresh();
      PlayerDataManager::Instance()->UpdateBoosterData(BoosterType::Hammer, hammers ? level->hammers : 0);
      const LevelBot::Outcome o =
          LevelBot::Play(level->gid, seed, kFrameCap, LevelBot::Choice::Goals, false, {}, hammers);
      EXPECT_EQ(o.won, hammers) << "open goals" << OpenGoals();
      EXPECT_EQ(o.boosters, hammers ? level->hammers : 0);
    }
  }
}

// The bot moving the moment the board takes a move, as in its instant games:
// on level 42 the start pass moves the board after the goal banner closes,
// and no swap may begin before that pass has settled, or the move's turn end
// would land inside a later move's cascade.
TEST_F(LevelsTest, AnInstantMoveWaitsForTheStartPassToSettle) {
  InputReplay::StartLevel(42, 1);
  LevelBot* bot = engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
  bot->maxMoves = 1;
  bool swappedInStartPass = false;
  ASSERT_GE(engine::Engine::StepUntil(
                [&] {
                  const GameMain* game = GameMain::main;
                  const AnimationAssistant* swapper = AnimationAssistant::main;
                  if (game == nullptr || swapper == nullptr) return false;
                  swappedInStartPass = swappedInStartPass || (game->isFirstBoardSetting && swapper->Swaping());
                  return bot->movesMade == 1 && !swapper->Swaping();
                },
                50 * 60),
            0);
  EXPECT_FALSE(swappedInStartPass);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsPlayableTest, ::testing::ValuesIn(kShippedLevels), LevelName);
