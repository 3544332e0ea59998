#pragma once
// The frame loop. One frame runs in this fixed order, so headless runs repeat
// exactly:
//   1. the frame clock advances
//   2. scenes asked for with LoadAdditive are built
//   3. the input handler polls the devices (app pause notices go out here),
//      then queued input events are applied
//   4. Start of new components, then Update of every active component
//      (by update order, then creation order)
//   5. routines, in the order they were started
//   6. tweens, in the order they were made; then sound (delayed plays start, ended plays end)
//   7. LateUpdate
//   8. end of frame: routines waiting for it, then AtEndOfFrame callbacks
//   9. deferred destruction, then scene unloads
//  10. drawing (when a window backend is attached and the frame draws)
#include <functional>

namespace engine {

class Engine {
 public:
  // Headless: one frame of the fixed step. Without `draw` the frame skips
  // step 10 (the window's loop, catching up with the wall clock).
  static void Step(bool draw = true);
  static void StepFrames(int frames);
  // Steps until the condition holds (checked before each frame); the frames
  // stepped, or -1 when it did not hold within maxFrames.
  static int StepUntil(const std::function<bool()>& condition, int maxFrames);
  // Window: one frame at a real clock reading.
  static void RunFrameAt(double unscaledSeconds);

  static void AtEndOfFrame(std::function<void()> fn);
  // Polled at step 3 (input devices) and step 10 (drawing).
  static void SetInputHandler(std::function<void()> fn);
  static void SetDrawHandler(std::function<void()> fn);

  static void RequestQuit();
  static bool QuitRequested();

  // App notices (the window backend sends the pause as it polls the devices,
  // the loop's end the quit; tests call them): every active, enabled component
  // of every loaded scene, the persistent one included, in creation order.
  // One destroyed or disabled by an earlier receiver is skipped. A pause
  // goes out only on a change; the quit notice only once per run.
  static void SendApplicationPause(bool pause);
  static void SendApplicationQuit();
  static bool ApplicationPaused();

  // Tears down every scene, object, routine and tween, restarts the clock
  // and the random sources, and runs every class's reset (ResetRegistry),
  // as at process start.
  static void Reset();
};

}  // namespace engine
