#include "app/LobbyHandOver.h"

#include "app/FirstLoadScene.h"
#include "engine/GameObject.h"
#include "ui/SceneControlManager.h"

void LobbyHandOver::Register() {
  engine::SceneManager::Register(kName, [](engine::Scene&) {
    engine::GameObject::Create("LobbyHandOver")->AddComponent<LobbyHandOver>();
  });
}

void LobbyHandOver::Start() {
  // Even with no level that reads, the game scene shows the alarm; this
  // scene has nothing to show.
  FirstLoadScene::PrepareCurrentLevel();
  SceneControlManager::Instance()->LoadScene(SceneType::Game);
}
