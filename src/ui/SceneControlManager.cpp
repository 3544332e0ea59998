#include "ui/SceneControlManager.h"

#include "engine/Scene.h"

namespace {
// The first scene stays loaded for the app's life.
void UnloadKind(SceneType type) {
  const std::string name = SceneControlManager::SceneName(type);
  if (name.empty()) return;
  engine::Scene* scene = engine::SceneManager::GetScene(name);
  if (scene != nullptr && scene != engine::SceneManager::FirstScene()) engine::SceneManager::Unload(name);
}
}  // namespace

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
  UnloadKind(CurrentSceneType);
  CurrentSceneType = SceneType::None;
}

void SceneControlManager::Change(SceneType newSceneType) {
  OldSceneType = CurrentSceneType;
  UnloadKind(CurrentSceneType);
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
