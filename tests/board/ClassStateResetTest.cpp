/*
 * Checks that static state spread over many board, level, data, net and UI classes returns to its
 * starting values through one engine call. The test first writes a value that differs from the
 * starting one into each static, then calls the reset, then reads each one back. Because these
 * statics outlive a single test, a value left dirty would leak into whichever test runs next in
 * the process.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardManager.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "data/PlayerDataManager.h"
#include "data/StartPackData.h"
#include "engine/Engine.h"
#include "net/NetCommonData.h"
#include "services/AdNetworkManager.h"
#include "net/CurrentLevelCache.h"
#include "ui/SceneControlManager.h"

// Engine::Reset alone puts the game's class-wide state back as at start,
// with no list of its own in the test.
TEST(ClassStateResetTest, EngineResetPutsTheGamesClassWideStateBack) {
  GameMain::retryCount = 3;
  // This flag starts as true, so false is the value that shows a reset took place;
  // isFirstJellyComplete below works the same way.
  GameMain::showForceAD = false;
  GameMain::sessionHooks.endTestGamePlay = [] {};
  // Unlike the other hooks here, this one is not empty at start, so it is dirtied by emptying it.
  BoardManager::subBoardHooks.disableGameCameraMasking = nullptr;
  GameMain::resultHooks.refreshLobbyControllers = [] {};
  MapData::main = std::make_unique<MapData>();
  MapData::hooks.isEditorScene = [] { return true; };
  Slot::isFirstJellyComplete = false;
  ControlAssistant::EnableDiagonicSwap = true;
  PlayerDataManager::hooks.isGameScene = [] { return true; };
  NetCommonData::hooks.deviceId = [] { return std::string("x"); };
  SceneControlManager::CurrentSceneType = SceneType::Game;
  AdNetworkManager::NoAds = true;
  CurrentLevelCache::GameKey = 9;
  StartPackData::StarterPackDurationTime = 30;
  StartPackData::StarterPackNextTime = 60;

  engine::Engine::Reset();

  EXPECT_EQ(GameMain::retryCount, 0);
  EXPECT_TRUE(GameMain::showForceAD);
  EXPECT_FALSE(GameMain::sessionHooks.endTestGamePlay);
  EXPECT_FALSE(GameMain::resultHooks.refreshLobbyControllers);
  // A test seam holds the board's own call again.
  using Unmask = void (*)();
  // std::function::target gives null unless the stored callable has exactly this type, so the
  // assert must come before the dereference below.
  ASSERT_NE(BoardManager::subBoardHooks.disableGameCameraMasking.target<Unmask>(), nullptr);
  EXPECT_EQ(*BoardManager::subBoardHooks.disableGameCameraMasking.target<Unmask>(), &BoardManager::DisableHudMasking);
  EXPECT_EQ(MapData::main, nullptr);
  EXPECT_FALSE(MapData::hooks.isEditorScene);
  EXPECT_TRUE(Slot::isFirstJellyComplete);
  EXPECT_FALSE(ControlAssistant::EnableDiagonicSwap);
  EXPECT_FALSE(PlayerDataManager::hooks.isGameScene);
  EXPECT_FALSE(NetCommonData::hooks.deviceId);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::None);
  EXPECT_FALSE(AdNetworkManager::NoAds);
  EXPECT_EQ(CurrentLevelCache::GameKey, 0);
  EXPECT_EQ(StartPackData::StarterPackDurationTime, 0);
  // The starting value here is -1, not 0 as for the duration above.
  EXPECT_EQ(StartPackData::StarterPackNextTime, -1);
}
