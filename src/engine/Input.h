#pragma once
// Pointer and key input. Backends (and tests) queue device events at any
// time; the frame loop applies them at the start of its input step, so a
// press and a release queued in one frame are both seen in that frame.
// Positions are screen pixels, bottom-left origin.
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  Escape,  // the back key on desktop
  Return,
  Space,
  Backspace,
  LeftShift,
  LeftControl,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- queued by backends and tests
  static void QueueMouseMove(Vec2 position);
  static void QueueMouseButton(int button, bool down, Vec2 position);  // 0 left, 1 right, 2 middle
  static void QueueKey(KeyCode key, bool down);
  static void QueueTouch(const Touch& touch);

  // --- read by the game
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // went up this frame
  static Vec2 MousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static int TouchCount();
  static Touch GetTouch(int index);
  // Phones report touches; the desktop build reports the mouse.
  static bool IsMobilePlatform();
  static void SetMobilePlatform(bool mobile);

  // The frame loop calls this at the start of its input step.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
