#pragma once
// A board played through the level scene's swap animator, input controller
// and camera (one world unit per screen pixel on a 720 by 1280 screen), with
// a cell-sized collider on every cell, so that pointer input goes in as
// screen pixels as on a device.
#include <string>
#include <vector>

#include "board/AnimationAssistant.h"
#include "board/ControlAssistant.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "services/AppEventManager.h"
#include "support/BoardFixture.h"

class InputTest : public BoardTest {
 protected:
  static constexpr int kMoves = 20;

  AnimationAssistant* swapper = nullptr;
  ControlAssistant* control = nullptr;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    BoardTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    camera = levelScene.camera;
    swapper = levelScene.animator;
    control = levelScene.control;
  }

  // Builds the board, gives the level its moves and starts the controller
  // for a phone or for the mouse.
  void BuildPlayable(const std::vector<std::string>& rowsTopFirst, bool mobile = false,
                     GoalTarget target = GoalTarget::Score) {
    Build(rowsTopFirst, target);
    MapData::main->moveCount = kMoves;
    game->SetMoveCount(kMoves);
    for (const auto& [key, ref] : board->slots)
      if (Slot* cell = ref.Get()) cell->gameObject()->AddComponent<engine::Collider2D>(engine::Vec2{68, 68});
    // The controller picks its handler when it wakes: wake it again on this platform.
    engine::Input::SetMobilePlatform(mobile);
    control->Awake();
    ASSERT_GT(Settle(), 0);
  }

  engine::Vec2 ScreenOf(int x, int y) const {
    const engine::Vec3 p = camera->WorldToScreenPoint(At(x, y)->gameObject()->Position());
    return {p.x, p.y};
  }

  // --- the pointer, one frame each
  void Down(engine::Vec2 p) {
    if (engine::Input::IsMobilePlatform())
      engine::Input::QueueTouch({0, p, engine::TouchPhase::Began});
    else
      engine::Input::QueueMouseButton(0, true, p);
    engine::Engine::Step();
  }
  void MoveTo(engine::Vec2 p) {
    if (engine::Input::IsMobilePlatform())
      engine::Input::QueueTouch({0, p, engine::TouchPhase::Moved});
    else
      engine::Input::QueueMouseMove(p);
    engine::Engine::Step();
  }
  void Up(engine::Vec2 p) {
    if (engine::Input::IsMobilePlatform())
      engine::Input::QueueTouch({0, p, engine::TouchPhase::Ended});
    else
      engine::Input::QueueMouseButton(0, false, p);
    engine::Engine::Step();
  }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }
  // Press on cell (x, y), drag by (dx, dy) pixels, let go.
  void Drag(int x, int y, float dx, float dy) {
    const engine::Vec2 from = ScreenOf(x, y);
    Down(from);
    MoveTo({from.x + dx, from.y + dy});
    Up({from.x + dx, from.y + dy});
  }
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step();
  }
};
