#pragma once
// Turns the finger (phones) or the left mouse button (elsewhere) into swaps
// (static `main`): a press dragged at least 30 screen pixels towards a
// straight neighbour, or a second tap on a straight neighbour within
// waitingLimitTime of the first press. A short press plays the chip's tap
// reaction. The pressed chip shakes while the pointer rests over an obstacle.
// It only asks the chip to swap; the swap itself belongs to AnimationAssistant.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class GameObject;
}
class Chip;
class Slot;

class ControlAssistant : public engine::Component {
 public:
  static constexpr float kSwipeThreshold = 30;  // screen pixels

  // Swaps towards the four diagonal neighbours too; nothing sets it.
  static bool EnableDiagonicSwap;
  static ControlAssistant* main;

  // The camera pointer positions are cast through; the main camera when unset.
  engine::Camera* controlCamera = nullptr;
  bool firstTap = false;
  // The object under the pointer at the last hit test.
  engine::WeakRef<engine::GameObject> hit;
  bool isMobilePlatform = false;
  engine::WeakRef<Chip> pressedChip;
  engine::Vec2 pressPoint{};
  int32_t WaitingKeyDepth = 0;
  // Idle seconds since the last accepted swipe, counted while the board is idle.
  float WaitingKeyTime = 0;
  float waitingLimitTime = 1;
  float waitingTimeAfterFirstTap = 0;
  // The two timers above are these tick counts times the step.
  int64_t waitingKeyTicks = 0;
  int64_t ticksAfterFirstTap = 0;

  ControlAssistant();
  ~ControlAssistant() override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Decides on a press that has moved by (moveX, moveY) screen pixels.
  void CheckSwap(float moveX, float moveY);
  void OnTimerAfterFirstTap();
  void CheckCantSwapOfMobile();
  void CheckCantSwapOfDesktop();
  // The cell under the pointer now, for the boosters; nullptr when none.
  Slot* GetSlotFromTouch();
  void ReleasePressedChip();

  Chip* PressedChip() const { return pressedChip.Get(); }
  // Every gate of a swipe holds: playing, settled, no popup, moves left ...
  static bool CanSwipe();

 private:
  void InputMobile();
  void InputDesktop();
  // Step 1 of both handlers; false when the frame ends there.
  bool Press(engine::Vec2 position);
  // Step 2 of both handlers.
  void Hold(engine::Vec2 position);
  void ShakeOverObstacle(engine::Vec2 position);
  engine::GameObject* HitTest(engine::Vec2 screen);
  void SwipeStraight(float moveX, float moveY);
  void SwipeDiagonal(float moveX, float moveY);

  void (ControlAssistant::*inputEvent)() = &ControlAssistant::InputDesktop;
};
