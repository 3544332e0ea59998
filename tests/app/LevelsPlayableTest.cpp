// Every shipped level is played headless by the bot, playing for its goals,
// from a few seeds: at least one game is won within the level's moves, and
// none crashes or stalls (each is decided within the frame cap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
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
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "level/GoalTarget.h"
#include "level/MapBoardData.h"
#include "level/ChipType.h"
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
  for (int gid = 1; gid <= 60; ++gid) gids.push_back(gid);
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

// The curve a new player meets, held on a sample of levels and seeds (the
// table of every level from 30 seeds, and how to sweep it again, is in
// docs/levels.md): the first levels are won by both bots, the one that plays
// the first legal move and the one that plays for the goals, and neither in
// a handful of moves; the later ones are mostly lost by the first and mostly
// won by the second.
TEST_F(LevelsTest, TheShippedLevelsRiseInACurveBothBotsFeel) {
  constexpr int kEarly[] = {1, 2, 4, 6};
  constexpr int kLater[] = {8, 11, 16, 22, 28, 34, 40, 46, 52, 58};
  constexpr int kCurveSeeds = 3;
  // Won plays of `gid` from the curve's seeds; the least moves a win took.
  const auto sweep = [&](int gid, LevelBot::Choice choice, int& fewestMoves) {
    int won = 0;
    fewestMoves = 1 << 20;
    for (int seed = 1; seed <= kCurveSeeds; ++seed) {
      Fresh();
      const LevelBot::Outcome o = LevelBot::Play(gid, static_cast<uint64_t>(seed), kFrameCap, choice, false);
      if (!o.won) continue;
      won += 1;
      fewestMoves = std::min(fewestMoves, o.moves);
    }
    return won;
  };
  constexpr int kHandful = 4;
  for (const int gid : kEarly) {
    for (const LevelBot::Choice choice : {LevelBot::Choice::First, LevelBot::Choice::Goals}) {
      int fewest = 0;
      EXPECT_EQ(sweep(gid, choice, fewest), kCurveSeeds) << "level " << gid << " bot " << static_cast<int>(choice);
      EXPECT_GT(fewest, kHandful) << "level " << gid << " bot " << static_cast<int>(choice);
    }
  }
  int firstWon = 0, goalsWon = 0, plays = 0;
  for (const int gid : kLater) {
    int fewest = 0;
    const int first = sweep(gid, LevelBot::Choice::First, fewest);
    const int goals = sweep(gid, LevelBot::Choice::Goals, fewest);
    EXPECT_GE(goals, first) << "level " << gid;
    EXPECT_GT(goals, 0) << "level " << gid;
    firstWon += first;
    goalsWon += goals;
    plays += kCurveSeeds;
  }
  EXPECT_LE(firstWon * 10, plays * 4) << "the first-move bot won " << firstWon << " of " << plays;
  EXPECT_GE(goalsWon * 10, plays * 7) << "the goal bot won " << goalsWon << " of " << plays;
}

// The levels that bring in a new piece guide the move that teaches it: when
// the board first takes a move, the frame and the cursor stand over a pair
// whose swap matches; a player who follows the guide spends a move on that
// match (a line bomb where the level brings specials in) and the guide
// goes. The chips that make the match are fixed in the board; the seed
// draws the rest.
TEST_F(LevelsTest, ALevelThatBringsInAPieceGuidesTheMoveThatTeachesIt) {
  struct TutorialLevel {
    int gid;
    const char* teaches;
    bool makesSpecial;
  };
  constexpr TutorialLevel kTutorialLevels[] = {
      {1, "the first match", false}, {2, "the first special", true}, {9, "jelly", false},
      {15, "jails", false},          {41, "a rail", false},          {42, "a moving area", false},
      {43, "a rotating square", false}, {44, "crows", false},        {45, "the magical crow", false},
      {46, "a pastry bag", false},   {47, "slimes", false},          {48, "jam bottles", false},
      {51, "the first road", false},
  };
  for (const TutorialLevel& level : kTutorialLevels)
    for (const uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE("level " + std::to_string(level.gid) + " (" + level.teaches + "), seed " + std::to_string(seed));
      Fresh();
      InputReplay::StartLevel(level.gid, seed);
      LevelBot* bot = engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
      bot->choice = LevelBot::Choice::Guide;
      bot->byPointer = true;
      bot->maxMoves = 1;
      int32_t movesAtStart = -1;
      bool guided = false;
      bot->onMove = [&](const GameMain::Move& move) {
        const BoardManager* board = BoardManager::main;
        const MapBoardData& sub = *board->boardData;
        EXPECT_TRUE(board->enabledTutorialOutlineEffect);
        EXPECT_EQ(board->objTutorialEffects.size(), 6u) << "three sides of each cell";
        EXPECT_NE(board->objTutorialGuideCursor.Get(), nullptr);
        const std::pair<int, int> a{move.fromX, move.fromY}, b{move.toX, move.toY};
        const std::pair<int, int> t1{sub.tutorial1X, sub.tutorial1Y}, t2{sub.tutorial2X, sub.tutorial2Y};
        guided = ((a == t1 && b == t2) || (a == t2 && b == t1)) && move.solution.has_value();
        movesAtStart = GameMain::main->MoveCount();
      };
      // A line bomb the move makes, seen on the board before anything sets it off.
      bool madeLineBomb = false;
      const auto lineBombOnTheBoard = [] {
        for (int x = 0; x < MapData::MaxWidth; ++x)
          for (int y = 0; y < MapData::MaxHeight; ++y) {
            const Slot* cell = BoardManager::main->GetSlot(x, y);
            const Chip* chip = cell != nullptr ? cell->GetChip() : nullptr;
            if (chip != nullptr && (chip->chipType == ChipType::HBomb || chip->chipType == ChipType::VBomb))
              return true;
          }
        return false;
      };
      ASSERT_GE(engine::Engine::StepUntil(
                    [&] {
                      const GameMain* game = GameMain::main;
                      return bot->movesMade == 1 && game != nullptr && game->MoveCount() < movesAtStart;
                    },
                    50 * 30),
                0)
          << "the guided swap spent no move";
      // Three seconds for the match and what falls after it.
      for (int frame = 0; frame < 50 * 3; ++frame) {
        engine::Engine::StepFrames(1);
        madeLineBomb = madeLineBomb || lineBombOnTheBoard();
      }
      EXPECT_TRUE(guided) << "the bot's move was not the guide's matching pair";
      EXPECT_EQ(GameMain::main->MoveCount(), movesAtStart - 1);
      EXPECT_FALSE(BoardManager::main->enabledTutorialOutlineEffect);
      EXPECT_EQ(BoardManager::main->objTutorialGuideCursor.Get(), nullptr);
      if (level.makesSpecial) {
        EXPECT_TRUE(madeLineBomb);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsPlayableTest, ::testing::ValuesIn(kShippedLevels), LevelName);
