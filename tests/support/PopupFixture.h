#pragma once
// A fixture for popup tests: the design-size screen, the event system taps
// go through, and the popup manager made and stepped once.
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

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
  void TearDown() override {
    SceneControlManager::ResetForTests();
    EngineTest::TearDown();
  }
};
