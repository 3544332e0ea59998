#pragma once
// A fixture for popup tests: the design-size screen, the event system taps
// go through, and the popup manager made and stepped once.
#include "data/PlayerDataManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/StoreTestSupport.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

class PopupTest : public EngineTest {
 protected:
  PopupManager* popups = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    popuptest::EnsureEventSystem();
    popups = PopupManager::Instance();
    engine::Engine::Step();
  }
};

// A popup test with the UI root (its coin layer) and a profile in a fresh
// data folder.
class ProfilePopupTest : public PopupTest {
 protected:
  storetest::TempFolder dir;
  UIManager* ui = nullptr;
  PlayerDataManager* profile = nullptr;

  void SetUp() override {
    PopupTest::SetUp();
    engine::DataFolder::SetPath(dir.Path().string());
    ui = engine::GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    profile = PlayerDataManager::Instance();
    engine::Engine::Step();
  }
};
