#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "ui/SceneLobby.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/PixelPerfectCamera.h"
#include "engine/Prefs.h"
#include "engine/Pools.h"
#include "engine/Scene.h"
#include "engine/SpawnPool.h"
#include "engine/StoreTestSupport.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"
#include "support/ErrorLog.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneMapTool.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class SceneFlowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    SceneLobby::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    switcher = SceneControlManager::Instance();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  // Steps until `kind` is on show and no change runs.
  bool ShownAfterAChange(SceneType kind) {
    return engine::Engine::StepUntil(
               [kind] { return SceneControlManager::CurrentSceneType == kind && !SceneControlManager::IsLoadingScene; },
               400) >= 0;
  }
  static engine::GameObject* PoolObject(const char* name) {
    engine::SpawnPool* pool = engine::Pools::Find(name);
    return pool != nullptr ? pool->gameObject() : nullptr;
  }

  storetest::TempFolder data;
  SceneControlManager* switcher = nullptr;
};

}  // namespace

// The pools that outlive a level sit in "GamePool", loaded before the first
// game only; the play pool is the game root's own, made at each show.
TEST_F(SceneFlowTest, TheLastingPoolsOutliveTheLevelAndThePlayPoolIsEachGamesOwn) {
  MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 1);
  SceneControlManager::CurrentSceneType = SceneType::Lobby;
  switcher->LoadScene(SceneType::Game);
  ASSERT_TRUE(ShownAfterAChange(SceneType::Game));
  const engine::Scene* pools = SceneManager::GetScene(GameScene::kPoolName);
  ASSERT_NE(pools, nullptr);
  const engine::WeakRef<GameObject> blocks = PoolObject("Blocks"), effects = PoolObject("GameEffect");
  ASSERT_NE(blocks.Get(), nullptr);
  ASSERT_NE(effects.Get(), nullptr);
  EXPECT_EQ(blocks.Get()->GetScene(), pools);
  EXPECT_EQ(effects.Get()->GetScene(), pools);
  const engine::WeakRef<GameObject> play = PoolObject("GamePlaying");
  ASSERT_NE(play.Get(), nullptr);
  EXPECT_EQ(play.Get()->GetScene(), SceneManager::GetScene(GameScene::kName));
  EXPECT_GT(engine::Pools::Get("Blocks").SpawnedCount(), 0);
  // At rest (the goal banner gone, the first board pass done) the game runs at the low rate.
  const auto atRest = [] {
    const GameMain* game = GameMain::main;
    return !PopupManager::Instance()->IsOpendPopupObject(PopupType::PopupGameMessageStart) && game != nullptr &&
           game->isTurnResultEnd &&
           !game->isFirstBoardSetting;
  };
  ASSERT_GE(engine::Engine::StepUntil(atRest, 600), 0);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);

  // Back to the lobby: every block is back in its pool, the play pool is gone.
  switcher->LoadScene(SceneType::Lobby);
  const auto inLobby = [] { return SceneControlManager::CurrentSceneType == SceneType::Lobby; };
  ASSERT_GE(engine::Engine::StepUntil(inLobby, 400), 0);
  EXPECT_EQ(engine::Pools::Get("Blocks").SpawnedCount(), 0);
  EXPECT_EQ(engine::Pools::Get("GameEffect").SpawnedCount(), 0);
  EXPECT_EQ(play.Get(), nullptr);
  EXPECT_EQ(BoardManager::main, nullptr);
  // The next game, from the lobby's ball.
  ASSERT_TRUE(lobbytest::Play(1));
  EXPECT_EQ(SceneManager::GetScene(GameScene::kPoolName), pools);
  EXPECT_EQ(PoolObject("Blocks"), blocks.Get());
  EXPECT_NE(PoolObject("GamePlaying"), nullptr);
  EXPECT_GT(engine::Pools::Get("Blocks").SpawnedCount(), 0);
  EXPECT_FALSE(engine::EventSystem::IsLocked());
}

// A test play from the editor starts the editor's level model, not the
// level by its number, and the editor root takes it back.
TEST_F(SceneFlowTest, AnEditorTestPlayStartsTheEditorsLevelAtTheEditorsCameraScale) {
  struct Case {
    int width, height;
    float pixelsPerMetre;
  };
  for (const Case& c : {Case{1900, 900, 0.7f}, Case{1920, 1080, 1.0f}}) {
    SCOPED_TRACE(c.width);
    TearDown();
    SetUp();
    SceneManager::Register(GameScene::kName, [c](engine::Scene& scene) {
      GameScene::Build(scene);
      auto* pixels = scene.FindRoot("Main Camera")->AddComponent<engine::PixelPerfectCamera>();
      pixels->targetResolutionX = c.width;
      pixels->targetResolutionY = c.height;
    });
    GameObject::Create("SceneMapTool")->AddComponent<SceneMapTool>();
    engine::Engine::Step();
    ASSERT_EQ(SceneControlManager::CurrentSceneType, SceneType::MapTool);
    MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 3);
    MapData::main->moveCount = 7;  // the editor's own edit
    switcher->LoadScene(SceneType::Game);
    ASSERT_TRUE(ShownAfterAChange(SceneType::Game));
    ASSERT_NE(GameMain::main, nullptr);
    EXPECT_EQ(GameMain::main->MoveCount(), 7);
    const auto* pixels = engine::Camera::Main()->gameObject()->GetComponent<engine::PixelPerfectCamera>();
    EXPECT_FLOAT_EQ(pixels->orthographicPixelsPerMetre, c.pixelsPerMetre);
    switcher->LoadScene(SceneType::MapTool);
    ASSERT_TRUE(ShownAfterAChange(SceneType::MapTool));
    EXPECT_TRUE(SceneManager::FirstScene()->FindRoot("SceneMapTool")->ActiveSelf());
  }
}

// The veil is drawn over the level: opaque black once faded in.
TEST_F(SceneFlowTest, TheVeilCoversTheLevelOnceFadedIn) {
  MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 1);
  SceneControlManager::CurrentSceneType = SceneType::Lobby;
  engine::HeadlessBackend backend;
  switcher->LoadScene(SceneType::Game);
  ASSERT_TRUE(ShownAfterAChange(SceneType::Game));
  constexpr int w = 180, h = 320;
  const auto lit = [](const std::vector<uint8_t>& pixels) {
    size_t count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) count += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
    return count;
  };
  EXPECT_GT(lit(backend.Render(w, h)), static_cast<size_t>(w * h / 2));
  switcher->LoadScene(SceneType::Lobby);
  backend.StepFrames(30);
  ASSERT_EQ(switcher->SceneChangeLoading()->CurFadeState, UISceneLoading::FadeState::None);
  EXPECT_EQ(lit(backend.Render(w, h)), 0u);
}

// Level 51 with a second sub-board that does not build: the bot's moves,
// dragged through the input queue, open the road; the road's connection
// ends the level with the alarm, once, as a level that does not read at
// its start, and both of the alarm's buttons lead to the lobby. The
// pre-level booster the level took is back on disk.
TEST_F(SceneFlowTest, ARoadIntoASubBoardThatDoesNotBuildEndsWithTheAlarmAndGivesBackWhatItTook) {
  for (const char* button : {"ButtonOK", "ButtonClose"}) {
    SCOPED_TRACE(button);
    TearDown();
    SetUp();
    SceneGame::hooks.startLevel = [] {
      auto level = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 51);
      ASSERT_GE(level->SubMapCount(), 2);
      // A special drop of negative weight: the board reads, and does not build.
      level->listBoardData[1]->dicGeneratorSpecialDropBlock[BoardPosition(0, 8)].dropBlocks[0].prob = -1;
      GameMain::main->StartProto(std::move(level));
    };
    PlayerDataManager* profile = PlayerDataManager::Instance();
    engine::Engine::Step();
    profile->UpdateBoosterData(BoosterType::PrePlusMove, 1);
    profile->runPreBooster[static_cast<size_t>(PlayerDataManager::GetPreBoosterIndex(BoosterType::PrePlusMove))] = true;
    MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 51);
    SceneControlManager::CurrentSceneType = SceneType::Lobby;
    switcher->LoadScene(SceneType::Game);
    ASSERT_TRUE(ShownAfterAChange(SceneType::Game));

    tests::ExpectErrorLog unplayable("level cannot be played");
    LevelBot* bot = GameObject::Create("LevelBot")->AddComponent<LevelBot>();
    bot->choice = LevelBot::Choice::Goals;
    bot->SeedTieBreaks(1);
    bot->byPointer = true;
    const auto alarm = [] { return popuptest::Find(PopupType::PopupCommonAlarm) != nullptr; };
    ASSERT_GE(engine::Engine::StepUntil(alarm, 50 * 300), 0) << "the road never reached the spoiled sub-board";
    EXPECT_GT(bot->movesMade, 0);
    EXPECT_EQ(BoardManager::main->CurrentMapIndex, 0);
    EXPECT_EQ(profile->BoosterCount[static_cast<size_t>(BoosterType::PrePlusMove)], 1);
    engine::Prefs::ResetForTests();  // what a kill now would leave
    EXPECT_EQ(engine::Prefs::GetInt("Booster_5"), 1);

    // The level takes no more moves; the error was told once.
    const int moves = bot->movesMade;
    engine::Engine::StepFrames(100);
    EXPECT_EQ(bot->movesMade, moves);
    EXPECT_FALSE(GameMain::main->isPlaying);
    EXPECT_EQ(unplayable.Seen(), 1);
    GameObject::Destroy(bot->gameObject());

    ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonAlarm, button));
    EXPECT_TRUE(ShownAfterAChange(SceneType::Lobby));
    EXPECT_EQ(profile->lastLevelStreakFailCount, 0);  // no loss was counted
  }
}
