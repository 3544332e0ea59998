#include "ui/SceneControlManager.h"

#include "engine/Scene.h"

std::string SceneControlManager::SceneName(SceneType type) {
  switch (type) {
    case SceneType::FirstLoad: return "FirstLoad";
    case SceneType::Title: return "Title";
    case SceneType::Lobby: return "Lobby";
    case SceneType::Game: return "Game";
    case SceneType::MapTool: return "MapTool";
    case SceneType::LevelTestTool: return "LevelTestTool";
    case SceneType::None: break;
  }
  return "";
}

void SceneControlManager::LoadScene(SceneType newSceneType, SceneChangeEffect, engine::Color) {
  if (newSceneType == CurrentSceneType) return;
  Change(newSceneType);
}

void SceneControlManager::ReloadGameScene() { Change(SceneType::Game); }

void SceneControlManager::RemoveCurrentScene() {
  const std::string name = SceneName(CurrentSceneType);
  if (!name.empty() && engine::SceneManager::GetScene(name) != nullptr) engine::SceneManager::Unload(name);
  CurrentSceneType = SceneType::None;
}

void SceneControlManager::Change(SceneType newSceneType) {
  OldSceneType = CurrentSceneType;
  const std::string oldName = SceneName(CurrentSceneType);
  if (!oldName.empty() && engine::SceneManager::GetScene(oldName) != nullptr) engine::SceneManager::Unload(oldName);
  CurrentSceneType = newSceneType;
  changes.push_back(newSceneType);
  const std::string name = SceneName(newSceneType);
  if (engine::SceneManager::IsRegistered(name)) engine::SceneManager::LoadAdditive(name);
}

void SceneControlManager::ResetForTests() {
  CurrentSceneType = OldSceneType = SceneType::None;
  IsLoadingScene = false;
  changes.clear();
}
