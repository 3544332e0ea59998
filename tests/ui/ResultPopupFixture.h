#pragma once
// The end of a won level as the result popups meet it: the level scene with
// its controller, a level model, the UI root with its coin layer, the popup
// manager and a profile in a fresh data folder. Sounds go to a silent
// backend that writes down every play (clips from a folder of empty files).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "level/MapData.h"
#include "board/pieces/PieceSprites.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SilentAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/StoreTestSupport.h"
#include "foundation/SoundSFX.h"
#include "services/AdNetworkManager.h"
#include "support/Adverts.h"
#include "services/AppEventManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "support/AppEventLog.h"
#include "support/KillAtWrite.h"
#include "support/PictureFolder.h"

class ResultPopupTest : public EngineTest {
 protected:
  static constexpr int kFramesPerSecond = 50;

  storetest::TempFolder dir;
  engine::SilentAudioBackend* audio = nullptr;
  PlayerDataManager* profile = nullptr;
  GameMain* game = nullptr;
  UIManager* ui = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    engine::DataFolder::SetPath(dir.Path().string());
    engine::Prefs::SetString("CountryCode", "KR");  // no country lookup
    PieceSprites::Register();
    popuptest::EnsureEventSystem();
    profile = PlayerDataManager::Instance();
    ui = engine::GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    PopupManager::Instance();
    game = LevelScene::Build().game;
    MapData::main = std::make_unique<MapData>();
    MapData::main->gid = 12;
    SceneControlManager::CurrentSceneType = SceneType::Game;
    adtest::Ready();
    engine::Engine::Step();  // the table store loads its options
    // Every interstitial asked for shows, so each request can be seen.
    ServerDataTable::Instance()->InterstitalGameClearCount = 0;
  }

  // Sounds from here on go to a backend that records them (the packed clips).
  void RecordSounds() {
    engine::SoundManager::Reset();
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    audio = backend.get();
    engine::SoundManager::SetBackend(std::move(backend));
  }
  static std::string Clip(SFXIndex index) { return SoundSFX::Table().at(static_cast<int>(index)); }

  // The game started again on the data folder as a kill after the store's
  // write k left it.
  void StartAgainAfter(const killtest::StoreWrites& writes, size_t k) {
    writes.LeaveAsAfter(k);
    engine::Engine::Reset();
    engine::DataFolder::SetPath(dir.Path().string());
    profile = PlayerDataManager::Instance();
    engine::Engine::Step();
  }

  static void StepSeconds(double seconds) {
    engine::Engine::StepFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5));
  }

  // Draws the screen into <GAME_TEST_OUTPUT or the test temp dir>/<name>.png, for review.
  static bool Picture(engine::HeadlessBackend& backend, const std::string& name) {
    return backend.RenderToPng(testsupport::PictureFolder() + name + ".png", engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  }

  static std::vector<const tests::AppEvent*> Sent(const std::string& name) {
    std::vector<const tests::AppEvent*> out;
    for (const auto& e : tests::AppEvents())
      if (e.name == name) out.push_back(&e);
    return out;
  }
  // The places that asked for an interstitial, in order, read back from their event texts.
  static std::vector<AdAccessedBy> Interstitials() {
    std::vector<AdAccessedBy> out;
    for (const auto* e : Sent("INTERSTITIAL_AD_WATCHING_M"))
      for (int i = 0; i <= static_cast<int>(AdAccessedBy::Etc); ++i)
        if (tests::Param(*e, "ACCESSED_BY") == AppEventManager::GetLogTypeString(static_cast<AdAccessedBy>(i)))
          out.push_back(static_cast<AdAccessedBy>(i));
    return out;
  }
  static std::vector<PopupType> Popups() {
    std::vector<PopupType> out;
    for (const Popup* open : PopupManager::Instance()->OpenedPopups()) out.push_back(open->m_PopupType);
    return out;
  }
};
