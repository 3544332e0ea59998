#include "app/FirstLoadScene.h"

#include <algorithm>
#include <memory>

#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "net/NetworkManager.h"
#include "platform/InternetReachabilityVerifier.h"
#include "ui/SceneControlManager.h"

void SceneFirstLoad::Awake() {
  // Created before the first scene's own start, so the profile (which loads
  // the cached or packed tables) has started when the sync begins.
  PlayerDataManager::Instance();
  ServerDataTable::Instance();
  NetworkManager::Instance();
  engine::GameObject* probe = engine::GameObject::CreateIn("Reachability", engine::SceneManager::Persistent());
  auto* irv = probe->AddComponent<platform::InternetReachabilityVerifier>();
  platform::InternetReachabilityVerifier::Options options;
  options.verificationUrl = GameSettingsFile::GetString("ReachabilityCheckURL");
  irv->SetOptions(options);
}

void SceneFirstLoad::Start() {
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  GlobalSetting::LoadConfigData();
  SceneControlManager::CurrentSceneType = SceneType::FirstLoad;
  GameDataLoadManager::Instance()->StartLoadData();
  GameDataLoadManager::Instance()->MoveToLobbyScene();
}

void FirstLoadScene::Register() { engine::SceneManager::Register(kName, Build); }

void FirstLoadScene::Build(engine::Scene&) { engine::GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>(); }

bool FirstLoadScene::PrepareCurrentLevel() { return PrepareLevel(PlayerDataManager::Instance()->CurrentLevelNo); }

bool FirstLoadScene::PrepareLevel(int wanted) {
  const int last = std::min(ServerDataTable::MAX_LEVEL, MapData::LevelCount());
  const int gid = std::clamp(wanted, 1, std::max(1, last));
  try {
    MapData::main = std::make_unique<MapData>(gid);
    return true;
  } catch (const LevelDataError& e) {
    engine::Log::Error(std::string("level ") + std::to_string(gid) + " does not read: " + e.what());
    return false;
  }
}
