#pragma once
// The class-wide state of the whole game, as a fresh install has it: the
// tables, profile, sync, level catalogue, transport, the recording
// neighbours and the preference store, in memory and on disk. The engine's
// other state is EngineTest's.
#include <filesystem>

#include "board/MapData.h"
#include "data/DataEncryption.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/SceneControlManager.h"

// `dataFolder` is the test's own data folder: the store's file there goes
// too, so that nothing a case saved reaches the next one.
inline void ResetAppState(const std::filesystem::path& dataFolder) {
  engine::Prefs::ResetForTests();
  engine::DataFolder::SetPath(dataFolder.string());
  engine::DataFolder::DeleteFile("prefs.json");
  DataEncryption::ResetForTests();
  ServerDataTable::ResetClassState();
  PlayerDataManager::ResetClassState();
  GameDataLoadManager::ResetClassState();
  MapData::ResetClassState();
  NetworkManager::ResetForTests();
  NetCommonData::ResetForTests();
  SceneControlManager::ResetForTests();
  AppEventManager::ResetForTests();
  AdNetworkManager::ResetForTests();
}
