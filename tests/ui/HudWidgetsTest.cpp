// The HUD in the game scene as the player meets it level after level, and
// its small widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "board/GameMain.h"
#include "board/MapData.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

class HudSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    SceneLobby::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  // The booster bar's x once the level's slides are over (0.8 s delay, 0.6 s
  // slide), with every button of the profile's list on it.
  static float BarXAfterItsSlide() {
    engine::Engine::StepFrames(120);
    CPanelGameUI* hud = CPanelGameUI::Instance();
    if (hud == nullptr || hud->varPortrait.Get() == nullptr) return 1e9f;
    const InGameUIOrientationPortrait* layout = hud->varPortrait.Get();
    EXPECT_TRUE(layout->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(layout->boosterUI.size(), PlayerDataManager::Instance()->enableBoosterIndexes.size());
    for (const auto& button : layout->boosterUI)
      EXPECT_TRUE(button.Get() != nullptr && button.Get()->ActiveInHierarchy());
    engine::RectTransform* bar = layout->TweenValueBoosterButton.Get();
    return bar != nullptr ? bar->AnchoredPosition().x : 1e9f;
  }

  storetest::TempFolder data;
};

TEST_F(HudSceneTest, TheBoosterBarSlidesInAgainAfterTheGameSceneReloads) {
  MapData::main = std::make_unique<MapData>(1);
  SceneControlManager::CurrentSceneType = SceneType::Lobby;
  SceneControlManager::Instance()->LoadScene(SceneType::Game);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
  const engine::WeakRef<CPanelGameUI> first(CPanelGameUI::Instance());
  // The level is won: the bar slides out, then the next level reloads the scene.
  CPanelGameUI::Instance()->HideUITween();
  engine::Engine::StepFrames(30);
  MapData::main = std::make_unique<MapData>(2);
  SceneControlManager::Instance()->ReloadGameScene();
  // The level's own HUD went with its scene.
  ASSERT_GE(engine::Engine::StepUntil([&first] { return first.Get() == nullptr; }, 400), 0);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  ASSERT_NE(CPanelGameUI::Instance(), nullptr);
  ASSERT_EQ(MapData::Main()->gid, 2);
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
}

TEST_F(HudSceneTest, TheNextLevelFromTheClearPopupShowsTheBoosterBar) {
  // As the app starts: the first scene, the lobby, and the bot taps into level 1.
  FirstLoadScene::Register();
  engine::SceneManager::Load(FirstLoadScene::kName);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Lobby));
  LevelBot* bot =
      engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent())->AddComponent<LevelBot>();
  bot->maxMoves = 40;
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game, 600));
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
  ASSERT_GE(engine::Engine::StepUntil([] { return LevelBot::Decided(true); }, 30000), 0);
  ASSERT_TRUE(GameMain::main->IsGameSuccess(false));
  bot->SetEnabled(false);
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameClearNew) != nullptr; }, 600), 0);
  const engine::WeakRef<CPanelGameUI> first(CPanelGameUI::Instance());
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonOK"));
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameStart) != nullptr; }, 600), 0);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameStart, "ButtonOK"));
  ASSERT_GE(engine::Engine::StepUntil([&first] { return first.Get() == nullptr; }, 400), 0);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  ASSERT_EQ(MapData::Main()->gid, 2);
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
}

}  // namespace
