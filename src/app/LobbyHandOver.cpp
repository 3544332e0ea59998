#include "app/LobbyHandOver.h"

#include "app/FirstLoadScene.h"
#include "engine/GameObject.h"
#include "ui/SceneControlManager.h"

void LobbyHandOver::Register() {
  engine::SceneManager::Register(kName, [](engine::Scene&) {
    engine::GameObject::Create("LobbyHandOver")->AddComponent<LobbyHandOver>();
  });
}

engine::Routine LobbyHandOver::OnSceneShow() {
  handedOver_ = false;
  co_await engine::NextFrame{};
}

void LobbyHandOver::Update() {
  // A change does not refuse another while it runs.
  if (handedOver_ || SceneControlManager::IsLoadingScene) return;
  if (SceneControlManager::CurrentSceneType != SceneType::Lobby) return;
  handedOver_ = true;
  // The change closes every popup at once, so the level is prepared after
  // it began: an alarm about a level that does not read stays for the game
  // scene, which shows it even with no level to play.
  SceneControlManager::Instance()->LoadScene(SceneType::Game);
  FirstLoadScene::PrepareCurrentLevel();
}
