// The options button, pressed through a tap on its view.
#include <gtest/gtest.h>

#include <vector>

#include "board/GameMain.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupManager.h"
#include "ui/PopupSetting.h"
#include "ui/UIManager.h"
#include "ui/UIOptionButton.h"

using engine::GameObject;

namespace {

// Adds a persistent UIManager, whose booster event the test listens to, and an event system that
// lets a tap reach the button.
class UIOptionButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    popuptest::EnsureEventSystem();
    ui = GameObject::CreateIn("UIManager", engine::SceneManager::Persistent())->AddComponent<UIManager>();
    engine::Engine::Step();
  }
  UIManager* ui = nullptr;
};

}  // namespace

// Each case builds its own level, canvas and button, taps once, then compares the number of cancel
// events and the popup on top. Of the three, just the game button over an idle level raises the
// event, while the settings open every time with the button's type.
TEST_F(UIOptionButtonTest, ATapPutsABoosterDownOnAnIdleBoardAndOpensTheSettingsForItsScreen) {
  enum class Level { None, Idle, Busy };
  struct Case {
    OptionMenuType type;
    Level level;
    int cancels;
  };
  const std::vector<Case> cases{{OptionMenuType::Lobby, Level::None, 0},
                                {OptionMenuType::Game, Level::Idle, 1},
                                {OptionMenuType::Game, Level::Busy, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    GameObject* level = nullptr;
    if (c.level != Level::None) {
      level = GameObject::Create("GameMain");
      // Comes before AddComponent, so GameMain is not added to an active object.
      level->SetActive(false);  // a level that does not run its own steps
      GameMain* game = level->AddComponent<GameMain>();
      game->animate = c.level == Level::Busy ? 1 : 0;
      GameMain::main = game;
    }
    int cancels = 0;
    // The lambda refers to this turn's counter, so the listener must be removed before the turn
    // ends.
    const int listener = ui->eventCancelBooster.AddListener([&cancels] { ++cancels; });
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    UIOptionButton* option = UIOptionButton::Create(canvas, c.type);
    engine::Engine::Step();
    popuptest::Tap(option->gameObject());
    EXPECT_EQ(cancels, c.cancels);
    auto* setting = dynamic_cast<PopupSetting*>(PopupManager::Instance()->CurrentPopupObject());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->type, c.type);
    // A popup left open could still be the current one in the next case and satisfy its checks.
    PopupManager::Instance()->CloseAllPopup(false);
    ui->eventCancelBooster.RemoveListener(listener);
    // Cleared first, so the static pointer does not refer to a destroyed level.
    GameMain::main = nullptr;
    if (level != nullptr) GameObject::DestroyImmediate(level);
    GameObject::DestroyImmediate(canvas);
    engine::Engine::Step();
  }
}
