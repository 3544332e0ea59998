// The game plays its levels in the same level scene that the board tests and
// the benchmarks build: the same objects with the same components, plus the
// app's own text views and the scene's starter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextRenderer.h"
#include "support/EngineFixture.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "support/PopupProbe.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/PopupManager.h"
#include "ui/PopupSetting.h"

namespace {

using Shape = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Each root object's name and its components' types, in creation order.
Shape ShapeOf(const engine::Scene& scene) {
  // The types are compared by what typeid gives for the object behind the reference, so a subclass
  // put in a component's place shows up as a difference. The names are only good for comparing
  // within one run, since their spelling is up to the compiler.
  Shape out;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    const engine::GameObject* root = scene.Root(i);
    std::vector<std::string> types;
    for (const auto& component : root->Components()) types.push_back(typeid(*component).name());
    out.emplace_back(root->Name(), std::move(types));
  }
  return out;
}

// Resets the engine, registers the builder under the name and loads it, so two calls in one test
// give shapes that can be compared. The scene loaded last stays the active one, which the tests
// rely on when they look for roots afterwards. A load that returns no scene gives an empty shape,
// so a caller that compares shapes must first check that they are not empty.
Shape Loaded(const char* name, engine::SceneManager::Builder build) {
  engine::Engine::Reset();
  engine::SceneManager::Register(name, std::move(build));
  const engine::Scene* scene = engine::SceneManager::Load(name);
  return scene != nullptr ? ShapeOf(*scene) : Shape{};
}

using GameSceneTest = EngineTest;

}  // namespace

TEST_F(GameSceneTest, IsTheLevelSceneWithTheHudViewsAndTheStarter) {
  // The level scene is loaded first and the game scene second, because the end of the test looks
  // for the HUD in the active scene.
  const Shape level = Loaded("Level", [](engine::Scene&) { LevelScene::Build(); });
  const Shape game = Loaded(GameScene::kName, GameScene::Build);
  ASSERT_FALSE(level.empty());
  // Stops here if the game has fewer roots than the level, since the loop further down reads
  // game[i] for each index of the level.
  ASSERT_GE(game.size(), level.size());
  // After the level's objects: the options button's canvas and the starter;
  // the HUD's widgets are its children.
  std::vector<std::string> after;
  // With 10 roots in the level, indices 10 and 11 of the game are gathered here, and they must be
  // the canvas and the starter in that order.
  for (size_t i = level.size(); i < game.size(); ++i) after.push_back(game[i].first);
  EXPECT_EQ(after, (std::vector<std::string>{"HudCanvas", "SceneGame"}));
  ASSERT_EQ(game.size(), level.size() + 2);
  // Root by root, in order: a level object that moved, was renamed or gained a component in the
  // game fails here under its own name.
  for (size_t i = 0; i < level.size(); ++i) {
    SCOPED_TRACE(level[i].first);
    EXPECT_EQ(game[i], level[i]);
  }
  const engine::GameObject* hud = engine::SceneManager::ActiveScene()->FindRoot("HUD");
  ASSERT_NE(hud, nullptr);
  const engine::GameObject* canvas = hud->FindChild("HUDCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<InGameUIOrientationPortrait>(), nullptr);
}

// Builds the game scene, switches the language to French and loads the texts again before the
// first frame is stepped, then looks for the French captions among the HUD's texts.
TEST_F(GameSceneTest, HudLinesSpeakTheDeviceLanguage) {
  Loaded(GameScene::kName, GameScene::Build);
  // The board is not the point here: no level starts.
  SceneGame::hooks.startLevel = [] {};
  engine::Device::SetLanguageOverride("fr_FR.UTF-8");
  LocalizingStringManager::Instance()->Load(engine::Device::SystemLanguage());
  engine::Engine::StepFrames(2);
  const engine::GameObject* hud = engine::SceneManager::ActiveScene()->FindRoot("HUD");
  ASSERT_NE(hud, nullptr);
  std::vector<std::string> shown;
  for (const engine::Text* text : hud->GetComponentsInChildren<engine::Text>(true)) shown.push_back(text->text);
  // The whole text must match, so a caption with a number or markup joined to it would not be
  // found.
  for (const char* caption : {"COUPS", "SCORE"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), caption), shown.end()) << caption;
}

// Opens three popups in turn under a French device language and looks for the title, message and
// button caption among the texts each one holds.
TEST_F(GameSceneTest, PopupsSpeakTheDeviceLanguage) {
  Loaded(GameScene::kName, GameScene::Build);
  SceneGame::hooks.startLevel = [] {};
  engine::Device::SetLanguageOverride("fr_FR.UTF-8");
  LocalizingStringManager::Instance()->Load(engine::Device::SystemLanguage());
  // An empty message means that the case expects none and the check is skipped. The last case
  // passes no data at all and still expects a title and a button caption.
  const struct {
    const char* what;
    std::function<void(PopupManager&)> open;
    PopupType type;
    std::string title, message, ok;
  } cases[] = {
      {"the start popup",
       [](PopupManager& p) { p.Add(PopupType::PopupGameStart, std::make_shared<PopupDataGameStart>(7)); },
       PopupType::PopupGameStart, "Niveau 7", "", "Jouer"},
      {"a common popup with a message",
       [](PopupManager& p) { p.OpenCommonPopup(PopupType::PopupCommonAlarm, "Erreur", "Désolé"); },
       PopupType::PopupCommonAlarm, "Erreur", "Désolé", "OK"},
      {"a popup without a message", [](PopupManager& p) { p.Add(PopupType::PopupCommonYesNo); },
       PopupType::PopupCommonYesNo, "Information", "", "Oui"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Closes the popup of the case before and gives it a frame, so that the search by type below
    // is for this case's popup.
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::StepFrames(1);
    c.open(*PopupManager::Instance());
    engine::Engine::StepFrames(1);
    Popup* popup = popuptest::Find(c.type);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> shown;
    for (const engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>())
      shown.push_back(text->text);
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.title), shown.end());
    if (!c.message.empty()) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end());
    }
    // Button captions carry bold tags in the text itself: "Jouer" is looked for as "<b>Jouer</b>".
    EXPECT_NE(std::find(shown.begin(), shown.end(), "<b>" + c.ok + "</b>"), shown.end());
  }
}

TEST_F(GameSceneTest, ATapOnTheOptionsButtonOpensTheSettingsForTheGame) {
  Loaded(GameScene::kName, GameScene::Build);
  SceneGame::hooks.startLevel = [] {};
  popuptest::EnsureEventSystem();
  engine::Engine::StepFrames(2);
  engine::GameObject* canvas = engine::SceneManager::ActiveScene()->FindRoot("HudCanvas");
  engine::GameObject* button = popuptest::FindDeep(canvas, "ButtonOption");
  ASSERT_NE(button, nullptr);
  popuptest::Tap(button);
  // The cast gives null both when no popup is open and when another kind is the current one, so
  // the assertion below covers the two.
  auto* setting = dynamic_cast<PopupSetting*>(PopupManager::Instance()->CurrentPopupObject());
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->type, OptionMenuType::Game);
  // The button sits in a right-hand corner of the screen.
  const engine::Rect r = engine::RectTransform::Of(button)->ScreenRect();
  // The rect's x is its left edge, so the whole button has to lie in the right half: on a screen
  // 720 wide, x must be above 360.
  EXPECT_GT(r.x, engine::Screen::Width() / 2.0f);
}

// Rests the mouse on the options button, lets the HUD settle and then checks that 50 more frames
// leave the raycast count as it was.
TEST_F(GameSceneTest, APointerRestingOnTheHudMakesNoRaycastUntilSomethingChanges) {
  Loaded(GameScene::kName, GameScene::Build);
  SceneGame::hooks.startLevel = [] {};
  popuptest::EnsureEventSystem();
  engine::GameObject* canvas = engine::SceneManager::ActiveScene()->FindRoot("HudCanvas");
  engine::GameObject* button = popuptest::FindDeep(canvas, "ButtonOption");
  ASSERT_NE(button, nullptr);
  engine::Engine::StepFrames(2);
  const engine::Rect r = engine::RectTransform::Of(button)->ScreenRect();
  // Aims at the middle of the button: with x 600 and width 80 the pointer goes to 640. The move is
  // only queued, so it needs the frames stepped next to take effect before the count is read.
  engine::Input::QueueMouseMove({r.x + r.width / 2, r.y + r.height / 2});
  // The HUD's opening tweens settle first.
  engine::Engine::StepFrames(200);
  // The count keeps running, so only its change over the 50 frames says anything.
  const uint64_t before = engine::EventSystem::RaycastCount();
  engine::Engine::StepFrames(50);
  EXPECT_EQ(engine::EventSystem::RaycastCount(), before);
  // The answer kept is the one a raycast gives: a tap there opens the settings.
  popuptest::Tap(button);
  EXPECT_NE(dynamic_cast<PopupSetting*>(PopupManager::Instance()->CurrentPopupObject()), nullptr);
}
