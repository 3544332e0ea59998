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
  if (FirstLoadScene::PrepareCurrentLevel()) SceneControlManager::Instance()->LoadScene(SceneType::Game);
}
