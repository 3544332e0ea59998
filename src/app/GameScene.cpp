/*
 * Assembles the game scene and carries a level from its start to its clearing away. Build makes
 * the level's pieces, the HUD, the options button and the SceneGame root. The root starts the
 * level through Show, reached either from Start or from OnSceneShow. Leaving takes two steps:
 * OnSceneHideStart removes the board and returns pooled objects, then OnSceneHideEnd destroys the
 * pool objects the root refers to.
 */
#include "app/GameScene.h"

#include <any>
#include <memory>
#include <string>

#include "app/FirstLoadScene.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "level/MapData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PixelPerfectCamera.h"
#include "engine/Pools.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/SpawnPool.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "services/AdNetworkManager.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameHudView.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIOptionButton.h"

using engine::GameObject;

namespace {

void BuildMainLevel() {
  // A level already in MapData::main is played as it stands; the current level is read only when
  // there is none. If that fails too, no board is built.
  if (MapData::main == nullptr && !FirstLoadScene::PrepareCurrentLevel()) return;
  GameMain* game = GameMain::main;
  if (game == nullptr) return;
  if (SceneControlManager::OldSceneType == SceneType::MapTool) {
    // A test play from the editor: its level model, at the editor's camera scale.
    game->StartProto(std::unique_ptr<MapData>{});
    // Only a camera with a pixel target of exactly 1900 by 900 is rescaled; others keep their
    // scale.
    if (engine::Camera* camera = engine::Camera::Main())
      if (auto* pixels = camera->gameObject()->GetComponent<engine::PixelPerfectCamera>();
          pixels != nullptr && pixels->targetResolutionX == 1900 && pixels->targetResolutionY == 900)
        pixels->orthographicPixelsPerMetre = 0.7f;
  } else {
    game->StartProto(MapData::main->gid);
  }
}

}  // namespace

void SceneGame::Start() {
  // While the switcher is loading this very scene, the start is left to OnSceneShow.
  const bool switcherShows =
      SceneControlManager::IsLoadingScene && SceneControlManager::NewSceneType == SceneType::Game;
  if (switcherShows) return;
  SceneControlManager::CurrentSceneType = SceneType::Game;
  Show();
}

SceneGame::Hooks SceneGame::hooks;
// Assigning {} brings back the member's default, StartMainLevel, not an empty hook.
static const engine::ClassStateReset kClassStateReset{"SceneGame", [] { SceneGame::hooks = {}; }};

void SceneGame::StartMainLevel() { BuildMainLevel(); }

void SceneGame::Show() {
  // Nothing sets shown_ back, so a root starts its level once, whichever way Show is reached;
  // another level start needs a new root.
  if (shown_) return;
  shown_ = true;
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  // The play pool has to stand before the level starts. One that exists already is not stored
  // here, so this step does not hand it to OnSceneHideEnd for destruction.
  if (!engine::Pools::Has("GamePlaying")) ObjPoolGamePlaying = LevelScene::BuildPlayPool(gameObject()->GetScene());
  if (hooks.startLevel) hooks.startLevel();
  AdNetworkManager::Instance()->HideBanner();
}

engine::Routine SceneGame::OnSceneShow() {
  Show();
  co_await engine::NextFrame{};
}

void SceneGame::OnSceneHideStart() {
  // The board goes first, then the pools take back what is still out; a pool that does not exist
  // is skipped.
  if (BoardManager* board = BoardManager::main) board->RemoveBoard();
  for (const char* name : {"GameEffect", "Blocks"})
    if (engine::SpawnPool* pool = engine::Pools::Find(name)) pool->DespawnAll();
}

void SceneGame::OnSceneHideEnd() {
  // The references are weak, so one that is unset or whose object has already gone gives null and
  // is passed over.
  for (auto* pool : {&ObjPoolGamePlaying, &ObjPoolGameCharacterEffectGretel, &ObjPoolGameCharacterEffectWitch})
    if (engine::GameObject* go = pool->Get()) engine::GameObject::Destroy(go);
}

void GameScene::Register() {
  engine::SceneManager::Register(kPoolName, BuildPool);
  engine::SceneManager::Register(kName, Build);
}

void GameScene::BuildPool(engine::Scene&) { LevelScene::BuildLastingPools(); }

// LevelScene::Build is given true only while no pool named "Blocks" exists, so what is loaded
// before this scene affects how it is built.
void GameScene::Build(engine::Scene&) {
  // Under the scene switcher the root makes the play pool when it is shown.
  const LevelScene::Pieces level = LevelScene::Build(!engine::Pools::Has("Blocks"));
  InGameHudView::Build(*level.hud);
  // The options button at the right, beside the goal row and clear of the
  // booster bar; drawn by the level's camera so popups lie over it.
  GameObject* canvasObject = GameObject::Create("HudCanvas");
  engine::RectTransform::Of(canvasObject);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = level.camera;
  canvas->SetSortingLayerName("UI");
  canvas->SetSortingOrder(10);
  canvasObject->AddComponent<engine::CanvasScaler>();
  engine::RectTransform* option =
      engine::RectTransform::Of(UIOptionButton::Create(canvasObject, OptionMenuType::Game)->gameObject());
  // Both anchors sit in the top right corner, so the position below is an offset from it: 64 to
  // the left and 280 down, at whatever screen size.
  option->SetAnchors({1, 1}, {1, 1});
  option->SetAnchoredPosition({-64, -280});
  // The root comes last, when the level's pieces and the HUD it starts the level with are in
  // place.
  GameObject::Create("SceneGame")->AddComponent<SceneGame>();
}
