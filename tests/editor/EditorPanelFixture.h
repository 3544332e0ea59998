#pragma once
// A fixture for the editor's side panels: the editor's desktop-sized
// screen, an overlay canvas at scale 1, the event system taps go through
// and an empty level in MapData::main.
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Screen.h"
#include "level/MapData.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/SceneMapTool.h"

class EditorPanelTest : public EngineTest {
 protected:
  engine::GameObject* canvas = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(SceneMapTool::kCanvasWidth, SceneMapTool::kCanvasHeight);
    popuptest::EnsureEventSystem();
    canvas = engine::GameObject::Create("EditorCanvas");
    canvas->AddComponent<engine::Canvas>();
    MapData::main = std::make_unique<MapData>();
    MapData::main->Reset();
  }
  void TearDown() override {
    MapData::main.reset();
    EngineTest::TearDown();
  }

  MapBoardData& Board() { return MapData::main->CurrentMapBoardData(); }

  static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    engine::GameObject* found = popuptest::FindDeep(root, name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void Tap(engine::GameObject* go) { popuptest::Tap(go); }
  static void Key(engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
    engine::Engine::Step();
    engine::Input::QueueKey(key, false);
    engine::Engine::Step();
  }
  // Taps the field, types `text` after what it holds and ends the edit with Enter.
  static void TypeInto(engine::InputField* field, const std::string& text) {
    Tap(field->gameObject());
    engine::Input::QueueText(text);
    engine::Engine::Step();
    Key(engine::KeyCode::Return);
  }
  // Replaces the field's text by `text` as a player would: taps, clears, types, Enter.
  static void Retype(engine::InputField* field, const std::string& text) {
    Tap(field->gameObject());
    while (!field->GetText().empty()) Key(engine::KeyCode::Backspace);
    engine::Input::QueueText(text);
    engine::Engine::Step();
    Key(engine::KeyCode::Return);
  }
};
