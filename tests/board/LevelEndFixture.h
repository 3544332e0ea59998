#pragma once
// Board tests that reach the end of a level: a fresh data folder and
// preference store for the profile, the neighbouring services' records
// cleared, and the level-end hooks of GameMain unset.
#include <string>
#include <vector>

#include "board/GameMain.h"
#include "data/PlayerDataManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "net/CurrentLevelCache.h"
#include "support/BoardFixture.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

class LevelEndTest : public BoardTest {
 protected:
  storetest::TempFolder dir;
  PlayerDataManager* profile = nullptr;

  void SetUp() override {
    BoardTest::SetUp();
    // The game fills it in its wiring; the reset emptied it.
    NetCommonData::hooks.levelEndFigures = &GameMain::LevelEndFigures;
    engine::DataFolder::SetPath(dir.Path().string());
    engine::Prefs::SetString("CountryCode", "KR");  // no country lookup
    profile = PlayerDataManager::Instance();
    engine::Engine::Step();  // the profile loads its keys
  }

  std::vector<PopupType> Popups() const {
    std::vector<PopupType> out;
    for (const auto& r : PopupManager::Instance()->requests) out.push_back(r.type);
    return out;
  }
  const PopupManager::Request* Last(PopupType type) const { return PopupManager::Instance()->LastRequest(type); }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : AppEventManager::sent) out.push_back(e.name);
    return out;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : AppEventManager::sent) n += e.name == event ? 1 : 0;
    return n;
  }

  // Steps until `done` holds; false when it did not within `frames`.
  static bool StepUntil(const std::function<bool()>& done, int frames = 2000) {
    return engine::Engine::StepUntil(done, frames) >= 0;
  }
};
