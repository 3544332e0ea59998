#pragma once
// The SDL2 window: a resizable portrait window scaled to fit the display,
// frames on the real clock (vsync, else paced to the target frame rate),
// mouse and keys queued into engine::Input with y flipped to the
// bottom-left origin, typed text queued while Input's text input is on,
// and the object tree drawn each frame that draws. A frame whose draws are
// those of the screen shown (same calls, values, pictures and fonts) is not
// rendered again; a window exposed or resized is. Where the machine has no
// graphics device, SDL's software renderer draws the window rather than GL.
//
// Closing the window (or the system ending the app) sets CloseRequested();
// Escape only reaches Input as the back key, so what it does is up to the
// game. The app going to the background (minimized or hidden on a desktop)
// and coming back send Engine::SendApplicationPause as the devices are polled.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class WindowBackend {
 public:
  WindowBackend();
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // False (logged) when there is no display or SDL cannot open a window.
  bool Open(const std::string& title);
  bool IsOpen() const;
  void Close();

  // One frame: devices are polled in the frame's input step, the frame runs at
  // the clock's reading, and the tree is drawn and shown.
  void RunFrame();
  bool CloseRequested() const;
  // Frames rendered and shown (a frame the same as the one shown is not).
  int64_t Renders() const;
  // SDL's name for the renderer drawing the window ("opengl", "software", ...).
  std::string RendererName() const;

  // The system's app events, put into SDL's queue as the system would (tests):
  // they take effect at the next frame's poll.
  enum class SystemEvent { EnterBackground, EnterForeground, Minimized, Restored, Hidden, Shown, Quit, Terminating, Close, Exposed };
  void Simulate(SystemEvent event);

  // A display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayAvailable();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
