#pragma once
// The class-wide state of the whole game, as a fresh app run has it: the
// tables, profile, sync, level catalogue, transport and the recording
// neighbours. The engine's own state is EngineTest's.
#include "board/MapData.h"
#include "data/DataEncryption.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/SceneControlManager.h"

inline void ResetAppState() {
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
