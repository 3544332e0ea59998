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
#include "support/PopupProbe.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "support/AppEventLog.h"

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

  // The kinds of the open popups, bottom first, then those of the waiting requests.
  std::vector<PopupType> Popups() const {
    std::vector<PopupType> out;
    PopupManager* popups = PopupManager::Instance();
    for (const Popup* open : popups->OpenedPopups()) out.push_back(open->m_PopupType);
    for (const WaitingPopupItem& waiting : popups->waitingPopups) out.push_back(waiting.Type);
    return out;
  }
  static int Opened() { return PopupManager::Instance()->openedCount; }
  static Popup* Shown(PopupType type) { return popuptest::Find(type); }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : tests::AppEvents()) out.push_back(e.name);
    return out;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : tests::AppEvents()) n += e.name == event ? 1 : 0;
    return n;
  }

  // Steps until `done` holds; false when it did not within `frames`.
  static bool StepUntil(const std::function<bool()>& done, int frames = 2000) {
    return engine::Engine::StepUntil(done, frames) >= 0;
  }
};
