#pragma once
// Pointer and key input. Backends (and tests) queue device events at any
// time; the frame loop applies them at the start of its input step, so a
// press and a release queued in one frame are both seen in that frame.
// Positions are screen points: points of the reference canvas, bottom-left
// origin (engine/Screen.h); a window backend converts its pixels to them.
#include <cstdint>
#include <functional>
#include <string>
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
  Y,  // last, so recorded key numbers stay as they were
  Count
};

// How the device is held; desktops hold none (Unknown) unless told.
enum class DeviceOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6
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
  // A turn of the mouse wheel: y above 0 turns it away from the user (up),
  // in notches; x is a sideways tilt.
  static void QueueMouseWheel(Vec2 delta);
  static void QueueKey(KeyCode key, bool down);
  static void QueueTouch(const Touch& touch);
  // Text typed on the device's keyboard or input method, in UTF-8.
  static void QueueText(const std::string& text);

  // --- read by the game
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // went up this frame
  static Vec2 MousePosition();
  // The wheel's turns this frame, summed; zero when it did not turn.
  static Vec2 MouseScrollDelta();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static int TouchCount();
  static Touch GetTouch(int index);
  // The text typed this frame, in the order it came; empty when none.
  static const std::string& InputString();
  // Phones report touches; the desktop build reports the mouse.
  static bool IsMobilePlatform();
  static void SetMobilePlatform(bool mobile);
  static DeviceOrientation deviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation orientation);

  // --- text input: an edited field asks for typed text while it has the
  // focus, so a desktop window delivers text (and shows an input method)
  // only then. The window backend hands the switch of its own.
  static void StartTextInput();
  static void StopTextInput();
  static bool TextInputActive();
  static void SetTextInputHandler(std::function<void(bool active)> handler);

  // The frame loop calls this at the start of its input step.
  static void BeginFrame();
  // Stops text input; the window's handler stays with the window.
  static void Reset();

  // --- recording and replay
  // While recording, every event the input step applies is kept as a line
  // "FRAME EVENT", FRAME being the frame it was applied in; a replay queues
  // each event again at the input step of its frame, so a game started from
  // the same seed is played the same. EVENT is one of
  //   "mouse X Y", "button B DOWN X Y", "key K DOWN", "touch ID PHASE X Y",
  //   "text HEX", "wheel DX DY"
  // (DOWN 1 or 0; K a KeyCode, PHASE a TouchPhase; X Y screen points; HEX
  // the typed text's bytes in hexadecimal, so spaces and any byte survive).
  static void StartRecording();
  static std::vector<std::string> StopRecording();  // the lines so far
  static bool Recording();
  // Queues the lines' events at their frames; false, with nothing queued and
  // the bad line in `error`, when a line does not read.
  static bool Replay(const std::vector<std::string>& lines, std::string* error = nullptr);
  static bool Replaying();  // events still to come
};

}  // namespace engine
