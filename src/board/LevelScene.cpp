/*
 * Assembles the objects a level runs on: pools, two cameras, a backdrop, a root carrying the
 * managers, and the HUD. Pools are looked up by name in a shared registry and reused when present,
 * whereas each call of Build creates new cameras, a new root and a new HUD. Build wires the
 * cameras into the components that need them and hands back plain pointers, which own nothing.
 */
#include "board/LevelScene.h"

#include <string>

#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "board/pieces/AnimationController.h"
#include "board/pieces/PieceTemplates.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Pools.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteRenderer.h"
#include "ui/CPanelGameUI.h"

using engine::GameObject;

namespace {

void MakePool(const char* name) {
  // A second request for a name creates nothing, so BuildLastingPools and Build can both ask for
  // the same pool.
  if (!engine::Pools::Has(name)) GameObject::Create(std::string("Pool_") + name)->AddComponent<engine::SpawnPool>(name);
}

}  // namespace

void LevelScene::BuildLastingPools() {
  PieceTemplates::Register();
  for (const char* pool : {"Blocks", "GameEffect"}) MakePool(pool);
}

GameObject* LevelScene::BuildPlayPool(engine::Scene* scene) {
  // An existing pool wins over `scene`: its object is returned wherever it lives, and no second
  // one is made.
  if (engine::SpawnPool* pool = engine::Pools::Find("GamePlaying")) return pool->gameObject();
  GameObject* go =
      scene != nullptr ? GameObject::CreateIn("Pool_GamePlaying", *scene) : GameObject::Create("Pool_GamePlaying");
  go->AddComponent<engine::SpawnPool>("GamePlaying");
  return go;
}

LevelScene::Pieces LevelScene::Build(bool withPlayPool) {
  Pieces pieces;
  engine::SortingLayers::Define("UI");
  PieceTemplates::Register();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetPosition({0, 0, -10});
  pieces.camera = cam->AddComponent<engine::Camera>();
  // The orthographic size is half the height of the view, so the camera shows exactly the design
  // height.
  pieces.camera->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  pieces.camera->backgroundColor = {0.16f, 0.2f, 0.45f, 1};
  // Clears only the effect layer's bit; otherwise both cameras would draw the effects.
  pieces.camera->cullingMask &= ~(1u << GameMain::GameEffectLayer);
  // The board effects' camera sees what the main camera sees and draws over it.
  GameObject* effectCam = GameObject::Create("GameEffectCamera");
  effectCam->SetPosition(cam->Position());
  pieces.effectCamera = effectCam->AddComponent<engine::Camera>();
  pieces.effectCamera->orthographicSize = pieces.camera->orthographicSize;
  pieces.effectCamera->depth = pieces.camera->depth + 1;
  // Clearing here would wipe the picture the main camera has just drawn.
  pieces.effectCamera->clearFlags = engine::CameraClearFlags::Nothing;
  pieces.effectCamera->cullingMask = 1u << GameMain::GameEffectLayer;
  GameObject* background = GameObject::Create("Background");
  auto* sky = background->AddComponent<engine::SpriteRenderer>("ui/background");
  sky->SetSize({engine::Screen::kDesignWidth, engine::Screen::kDesignHeight});
  // Sprites of the same sorting layer with a higher order, such as the usual 0, draw over the
  // backdrop.
  sky->SetSortingOrder(-100);
  // The backdrop fills the view wherever the camera goes (the slide to a next board).
  background->SetParent(cam);

  // With `withPlayPool` false only "GamePlaying" is skipped; the other two are still made when
  // absent.
  for (const char* pool : {"Blocks", "GameEffect", "GamePlaying"})
    if (withPlayPool || std::string(pool) != "GamePlaying") MakePool(pool);
  GameObject* root = GameObject::Create("Game");
  pieces.game = root->AddComponent<GameMain>();
  pieces.game->GameEffectCamera = pieces.effectCamera;
  // The HUD's canvas draws through the main camera.
  pieces.game->UIGameCamera = pieces.camera;
  pieces.board = root->AddComponent<BoardManager>();
  // The idle-animation director lives and ends with the level, before any
  // piece asks it which idle kinds loop.
  root->AddComponent<AnimationController>();
  pieces.content = root->AddComponent<ContentAssistant>();
  pieces.animator = root->AddComponent<AnimationAssistant>();
  pieces.control = root->AddComponent<ControlAssistant>();
  pieces.control->controlCamera = pieces.camera;
  // The board is laid out around the HUD's position.
  GameObject* ui = GameObject::Create("HUD");
  ui->SetPosition({0, kBoardY, 0});
  pieces.hud = ui->AddComponent<CPanelGameUI>();
  return pieces;
}
