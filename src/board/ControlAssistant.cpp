/*
 * Follows one pointer from press to swap. Update runs the handler chosen in Awake; it passes a new
 * press to Press and a held pointer to Hold, and both lead to CheckSwap, which decides between a
 * swipe, a tap and dropping the press. The state that joins these steps is pressedChip with
 * pressPoint: it outlives the release of the pointer, so that a second tap can complete a swap,
 * until a swipe, a closed gate or the timer in Update clears it. All pointer lookups go through
 * HitTest, which also records `hit`.
 */
#include "board/ControlAssistant.h"

#include <cmath>

#include "board/AnimationAssistant.h"
#include "board/GameMain.h"
#include "foundation/Side.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "ui/PopupManager.h"

using engine::Input;
using engine::Vec2;

bool ControlAssistant::EnableDiagonicSwap = false;
static const engine::ClassStateReset kClassStateReset{"ControlAssistant", [] { ControlAssistant::EnableDiagonicSwap = false; }};
ControlAssistant* ControlAssistant::main = nullptr;

namespace {

// The chip an object under the pointer stands for: itself, or a cell's chip.
Chip* ChipUnder(engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  if (Chip* chip = go->GetComponent<Chip>()) return chip;
  Slot* cell = go->GetComponent<Slot>();
  return cell != nullptr ? cell->GetChip() : nullptr;
}

Slot* CellOf(const Chip* chip) {
  SlotForChip* holder = chip != nullptr ? chip->ParentSlot() : nullptr;
  return holder != nullptr ? holder->slot : nullptr;
}

// The cell an object under the pointer stands for: itself, or a chip's cell.
Slot* CellUnder(engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  if (Chip* chip = go->GetComponent<Chip>()) return CellOf(chip);
  return go->GetComponent<Slot>();
}

// Within 45 degrees of a side: cos^2 >= 1/2, worked out without roots so that
// a drag of exactly 45 degrees qualifies for both sides it lies between.
bool WithinHalfRightAngle(float dot, float moveLength2, float sideLength2) {
  // The move (30, 30) against the side (1, 0) gives dot 30, and 2 * 900 = 1800 meets the squared
  // length 1800, so that side qualifies, and (0, 1) does too. The test dot > 0 is needed because
  // squaring drops the sign and would let the opposite side pass.
  return dot > 0 && 2 * dot * dot >= moveLength2 * sideLength2;
}

bool Touching(const engine::Touch& touch) {
  return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
}

}  // namespace

ControlAssistant::ControlAssistant() { main = this; }

ControlAssistant::~ControlAssistant() {
  if (main == this) main = nullptr;
}

void ControlAssistant::Awake() {
  isMobilePlatform = Input::IsMobilePlatform();
  inputEvent = isMobilePlatform ? &ControlAssistant::InputMobile : &ControlAssistant::InputDesktop;
}

void ControlAssistant::OnEnable() {
  WaitingKeyTime = 0;
  waitingKeyTicks = 0;
}

void ControlAssistant::Update() {
  if (engine::Time::TimeScale() == 0) return;
  GameMain* game = GameMain::main;
  if (game != nullptr && !game->isGameResult) (this->*inputEvent)();
  // Fetched again so that the checks below do not rest on a pointer read before the input ran.
  game = GameMain::main;
  if (game == nullptr || !game->isPlaying) return;
  const auto seconds = [](int64_t ticks) { return static_cast<float>(engine::Time::TickSeconds(ticks)); };
  // While the board is busy the count pauses and keeps its value; OnEnable and CheckSwap set it
  // back to 0.
  if (game->CanIWait()) WaitingKeyTime = seconds(++waitingKeyTicks);
  if (firstTap) {
    waitingTimeAfterFirstTap = seconds(++ticksAfterFirstTap);
    // Running out of time also ends a drag that is still held, because Hold does nothing without a
    // pressed chip. The next tap then starts a new press.
    if (waitingTimeAfterFirstTap > waitingLimitTime) {
      waitingTimeAfterFirstTap = 0;
      ticksAfterFirstTap = 0;
      firstTap = false;
      ReleasePressedChip();
    }
  }
}

engine::GameObject* ControlAssistant::HitTest(Vec2 screen) {
  engine::Camera* camera = controlCamera != nullptr ? controlCamera : engine::Camera::Main();
  engine::GameObject* go = camera != nullptr ? engine::Physics2D::GetRayIntersection(*camera, screen) : nullptr;
  hit = go;
  return go;
}

bool ControlAssistant::Press(Vec2 position) {
  // A tap on or beside a popup (the goal banner has no blocker) is not the board's.
  if (PopupManager::AnyOpen()) return false;
  engine::GameObject* go = HitTest(position);
  if (go == nullptr) return false;
  // A chip still pressed from an earlier tap makes this a possible second tap. If it lands on a
  // straight neighbour it is judged as a swipe from the first press point; on another chip it
  // falls through and becomes the new first press. An object with no chip leaves the old press as
  // it was.
  if (Chip* pressed = PressedChip()) {
    Chip* under = ChipUnder(go);
    if (under == nullptr) return false;
    Slot* from = CellOf(pressed);
    Slot* to = CellOf(under);
    if (from != nullptr && to != nullptr) {
      for (Side side : Utils::straightSides) {
        if ((*from)[side] != to) continue;
        // The second tap of a tap-tap swap.
        CheckSwap(position.x - pressPoint.x, position.y - pressPoint.y);
        return false;
      }
    }
  }
  // May be null for an empty cell. The press still succeeds, but the timer does not start and Hold
  // returns at once.
  pressedChip = ChipUnder(go);
  pressPoint = position;
  OnTimerAfterFirstTap();
  return true;
}

void ControlAssistant::Hold(Vec2 position) {
  if (PressedChip() == nullptr) return;
  // The shake check must come before the swap check, which may release the chip that has to shake.
  if (isMobilePlatform)
    CheckCantSwapOfMobile();
  else
    CheckCantSwapOfDesktop();
  if (HitTest(position) != nullptr)
    CheckSwap(position.x - pressPoint.x, position.y - pressPoint.y);
  else
    ReleasePressedChip();
}

void ControlAssistant::InputMobile() {
  if (Input::TouchCount() == 0) return;
  const engine::Touch touch = Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && !Press(touch.position)) return;
  // A lifted or cancelled touch does nothing here, so the chip stays pressed and waits for a
  // second tap.
  if (Touching(touch)) Hold(touch.position);
}

void ControlAssistant::InputDesktop() {
  const Vec2 position = Input::MousePosition();
  if (Input::GetMouseButtonDown(0) && !Press(position)) return;
  // With the button up the pressed chip is kept for a second click until the timer lets it go.
  if (!Input::GetMouseButton(0)) return;
  if (Input::GetMouseButtonUp(0)) {
    ReleasePressedChip();
    return;
  }
  Hold(position);
}

void ControlAssistant::OnTimerAfterFirstTap() {
  if (PressedChip() == nullptr) return;
  firstTap = true;
  waitingTimeAfterFirstTap = 0;
  ticksAfterFirstTap = 0;
}

// CheckSwap asks this on every held frame and drops the press once a gate is closed, so a press
// made too early does not turn into a swap when the board settles.
bool ControlAssistant::CanSwipe() {
  GameMain* game = GameMain::main;
  return game != nullptr && game->isPlaying && !game->PauseControl && game->CanIWait() &&
         !game->isConnectedPennivale && !game->isGameResult && game->isTurnResultEnd && game->MoveCount() != 0 &&
         !game->IsGameSuccess(true) && !game->canBombCandyFactory &&
         !PopupManager::AnyOpen() && Slot::isFirstJellyComplete;
}

void ControlAssistant::CheckSwap(float moveX, float moveY) {
  if (!CanSwipe()) {
    ReleasePressedChip();
    return;
  }
  // Any press that passes the gates restarts the idle count, a mere tap as well as a swipe.
  WaitingKeyDepth = 0;
  WaitingKeyTime = 0;
  waitingKeyTicks = 0;
  // Compared as squares: a move of (18, 24) gives 324 + 576 = 900, which just reaches 30 * 30.
  if (moveX * moveX + moveY * moveY >= kSwipeThreshold * kSwipeThreshold) {
    if (EnableDiagonicSwap)
      SwipeDiagonal(moveX, moveY);
    else
      SwipeStraight(moveX, moveY);
    // Released only after the swipe, which still reads the pressed chip, and before the next
    // frame, so one drag cannot swap twice.
    ReleasePressedChip();
    return;
  }
  Chip* chip = PressedChip();
  if (chip == nullptr) return;
  Slot* cell = CellOf(chip);
  // Reached on each held frame below the threshold, so one press can call OnClick many times.
  if (cell == nullptr || cell->canBeControl)
    chip->OnClick();
  else
    ReleasePressedChip();
}

void ControlAssistant::SwipeStraight(float moveX, float moveY) {
  const float length2 = moveX * moveX + moveY * moveY;
  for (Side side : Utils::straightSides) {
    const float dot = moveX * static_cast<float>(Utils::SideOffsetX(side)) +
                      moveY * static_cast<float>(Utils::SideOffsetY(side));
    if (!WithinHalfRightAngle(dot, length2, 1)) continue;
    Chip* chip = PressedChip();
    if (chip == nullptr) continue;
    Slot* cell = CellOf(chip);
    // Only a neighbour closed to control stops the swap here; a missing one is left for Chip::Swap
    // to deal with.
    Slot* near = cell != nullptr ? (*cell)[side] : nullptr;
    // The second side of an exact 45 degrees is refused by the running swap.
    if (near == nullptr || near->canBeControl) chip->Swap(side);
  }
}

void ControlAssistant::SwipeDiagonal(float moveX, float moveY) {
  const float length2 = moveX * moveX + moveY * moveY;
  Side best = Side::Null;
  float bestCos = 0;
  for (Side side : Utils::allSides) {
    const float sx = static_cast<float>(Utils::SideOffsetX(side)), sy = static_cast<float>(Utils::SideOffsetY(side));
    const float sideLength2 = sx * sx + sy * sy;
    const float dot = moveX * sx + moveY * sy;
    if (!WithinHalfRightAngle(dot, length2, sideLength2)) continue;
    // The nearest side wins. For a move of (40, 30) the side (1, 0) scores 40 / 50 = 0.8 and the
    // side (1, 1) scores 70 / 70.7 = 0.99, so the diagonal is taken. Between equals the earlier
    // one in allSides stays.
    const float cosine = dot / std::sqrt(length2 * sideLength2);
    if (best == Side::Null || cosine > bestCos) {
      best = side;
      bestCos = cosine;
    }
  }
  if (Chip* chip = PressedChip(); chip != nullptr && best != Side::Null) chip->Swap(best);
}

void ControlAssistant::ShakeOverObstacle(Vec2 position) {
  engine::GameObject* go = HitTest(position);
  Slot* cell = CellUnder(go);
  // No object at all counts as an obstacle too, so dragging off the board shakes the chip before
  // Hold releases it.
  const bool obstacle =
      go == nullptr || go->GetComponent<BlockInterface>() != nullptr || (cell != nullptr && cell->GetBlock() != nullptr);
  if (!obstacle) return;
  if (Chip* chip = PressedChip(); chip != nullptr && AnimationAssistant::main != nullptr)
    AnimationAssistant::main->ShakeChip(chip);
}

void ControlAssistant::CheckCantSwapOfMobile() {
  if (Input::TouchCount() == 0) return;
  ShakeOverObstacle(Input::GetTouch(0).position);
}

void ControlAssistant::CheckCantSwapOfDesktop() { ShakeOverObstacle(Input::MousePosition()); }

Slot* ControlAssistant::GetSlotFromTouch() {
  Vec2 position = Input::MousePosition();
  if (isMobilePlatform) {
    if (Input::TouchCount() == 0) return nullptr;
    position = Input::GetTouch(0).position;
  }
  return CellUnder(HitTest(position));
}

void ControlAssistant::ReleasePressedChip() { pressedChip.Reset(); }
