/*
 * Runs the engine in an SDL window. Open creates the window, renderer and draw list, then hands
 * the engine handlers that point back into Impl; RunFrame waits out the frame and calls the
 * engine, which polls and draws through those handlers. Drawing goes first into a recording, which
 * reaches the renderer only if it differs from what is on screen. Close removes the handlers
 * before it frees what they use, and the destructor relies on it.
 */
#include "engine/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Clipboard.h"
#include "engine/DrawRecording.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SdlDrawList.h"
#include "engine/SpriteSet.h"
#include "engine/TextFonts.h"
#include "engine/Time.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_y: return KeyCode::Y;
    default: break;
  }
  // SDL's digit codes run in sequence, so the distance from SDLK_0 picks the key: SDLK_3 gives
  // Alpha0 + 3.
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  return KeyCode::None;
}

// SDL counts left, middle, right as 1, 2, 3, while Input is given left, right, middle as 0, 1, 2.
// Other buttons give -1, which Poll drops.
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// A device a GL driver can draw on. Without one, GL on Linux is drawn by the
// processor through a JIT compiler that keeps about 65 MB resident; SDL's
// own software renderer draws the same list (the headless pictures use it)
// without that.
bool HasGraphicsDevice() {
#if defined(__linux__)
  std::error_code ec;
  for (const char* node : {"/dev/nvidiactl", "/dev/dxg"})
    if (std::filesystem::exists(node, ec)) return true;
  // With the error code passed in, a missing directory gives an empty loop rather than an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("render")) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

// The handlers set in Open hold a raw pointer to this object, so it must stay at one address until
// Close has removed them.
struct WindowBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Built on the renderer, so it has to go before the renderer does.
  std::unique_ptr<SdlDrawList> list;
  // This frame's draws and the ones on screen; a frame that draws the same
  // is not drawn again.
  DrawRecording recordings[2];
  // Index of the recording on screen; the other one is overwritten by the next frame.
  int shownAt = 1;
  bool redraw = true;  // the screen's content is not the last frame's (new, exposed, resized)
  // Picture and font generations as of the last render: equal draw calls can still look different
  // once these have moved on.
  uint64_t spritesGeneration = 0;
  unsigned fontsGeneration = 0;
  int64_t renders = 0;
  bool closeRequested = false;
  // Performance counter ticks, not seconds; the engine's clock counts from start.
  Uint64 start = 0;
  Uint64 lastFrame = 0;
  int outW = 0, outH = 0;

  // Takes the size in pixels, which on a high-DPI display can exceed the window's size in points.
  void UpdateSize() {
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    Screen::SetSize(outW, outH);
  }

  // Window points to canvas points (high-DPI aware): the game hears, and a
  // recording keeps, where on the reference canvas the pointer was.
  Vec2 ToScreen(int x, int y) const {
    // The half point aims at the middle of the point, and y is turned to count from the bottom.
    // With a 400x800 window and 800x1600 pixels of output, the scale is 2 and a click at (10, 20)
    // becomes (21, 1559) before the canvas mapping. A window size of zero falls back to scale 1.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(outW) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(outH) / static_cast<float>(wh) : 1;
    return Screen::WindowToCanvas(
        {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(outH) - (static_cast<float>(y) + 0.5f) * sy});
  }

  // Drains the whole queue in order, including events put there by Simulate. Closing only raises a
  // flag, so the frame under way still finishes.
  void Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: closeRequested = true; break;
        case SDL_APP_WILLENTERBACKGROUND: Engine::SendApplicationPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Engine::SendApplicationPause(false); break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              // Done at once, because mouse events later in the same queue are converted with the
              // new size.
              UpdateSize();
              redraw = true;
              break;
            case SDL_WINDOWEVENT_EXPOSED: redraw = true; break;
            case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
            // A desktop window out of sight is the app in the background.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: Engine::SendApplicationPause(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: Engine::SendApplicationPause(false); break;
            default: break;
          }
          break;
        case SDL_MOUSEMOTION: Input::QueueMouseMove(ToScreen(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const int b = MapButton(e.button.button);
          if (b >= 0) Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // The system repeats a held key; dropping the repeats leaves one press and one release
          // for Input.
          if (e.key.repeat != 0) break;
          const KeyCode k = MapKey(e.key.keysym.sym);
          if (k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
          break;
        }
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        case SDL_MOUSEWHEEL: {
          // SDL reports reversed values when the system flips scrolling, so they are negated back
          // to one common direction.
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          Input::QueueMouseWheel({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
          break;
        }
        default: break;
      }
    }
  }

  // Records the tree into the spare recording, then replays it only if something changed. The
  // generations are compared after recording, so a change made while recording counts too. A
  // skipped frame leaves shownAt alone, and the same spare is filled again next time.
  void Draw() {
    DrawRecording& frame = recordings[1 - shownAt];
    const DrawRecording& shown = recordings[shownAt];
    frame.Clear();
    RenderPipeline::Render(frame);
    // The same draws of the same pictures show the same screen.
    if (!redraw && spritesGeneration == SpriteSet::Generation() && fontsGeneration == TextFonts::Generation() &&
        frame.SameAs(shown))
      return;
    redraw = false;
    spritesGeneration = SpriteSet::Generation();
    fontsGeneration = TextFonts::Generation();
    list->BeginFrame(outW, outH);
    frame.Replay(*list);
    SDL_RenderPresent(renderer);
    ++renders;
    // Swapped only after presenting, so that recordings[shownAt] is what the window shows.
    shownAt = 1 - shownAt;
  }
};

WindowBackend::WindowBackend() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
WindowBackend::~WindowBackend() { Close(); }

// A variable that is set but empty counts as missing.
bool WindowBackend::DisplayAvailable() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v != nullptr && v[0] != '\0') return true;
  return false;
}

// A second call on an open window changes nothing, not even the title. Each failure undoes the
// steps before it, leaving window null so that IsOpen stays false and Open can be tried again.
bool WindowBackend::Open(const std::string& title) {
  if (IsOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("window: no video: ") + SDL_GetError());
    return false;
  }
  // The canvas's size, shrunk to fit the display's usable area.
  float scale = 1;
  SDL_Rect usable;
  const float cw = static_cast<float>(Screen::CanvasWidth()), ch = static_cast<float>(Screen::CanvasHeight());
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The tighter side decides, and the canvas is never enlarged. For example, a 1080x1920 canvas
    // on a usable area of 1920x1040 gives min(1, 1.69, 0.498), so the window is about 538x956. If
    // the bounds cannot be read, the scale stays 1.
    scale = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / cw, 0.92f * static_cast<float>(usable.h) / ch});
  }
  const int w = std::max(180, static_cast<int>(cw * scale));
  const int h = std::max(180, static_cast<int>(ch * scale));
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl_->window == nullptr) {
    Log::Warning(std::string("window: cannot open: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // SDL reads this when a texture is created, so it is set before the draw list exists; "1" asks
  // for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Hints, so that SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
  // environment still choose; the window's surface must not take GL either.
  if (!HasGraphicsDevice()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Acceleration with vsync is tried first, then plain software.
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (impl_->renderer == nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (impl_->renderer == nullptr) {
    Log::Warning(std::string("window: no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  impl_->list = std::make_unique<SdlDrawList>(impl_->renderer, /*keepSpriteImages=*/false);
  impl_->UpdateSize();
  // Recordings outlive a Close, so a reopened window must be drawn even if its first frame equals
  // the last one recorded.
  impl_->redraw = true;
  impl_->closeRequested = false;
  impl_->start = SDL_GetPerformanceCounter();
  impl_->lastFrame = impl_->start;
  Impl* self = impl_.get();
  Engine::SetInputHandler([self] { self->Poll(); });
  Engine::SetDrawHandler([self] { self->Draw(); });
  // SDL starts with text input on; it follows the focused field instead.
  Input::SetTextInputHandler([](bool active) {
    if (active)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });
  Clipboard::SetHandlers(
      [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Debug(std::string("clipboard: ") + SDL_GetError());
      },
      [] {
        // SDL allocates this string, so it is copied first and then released with SDL_free.
        char* text = SDL_GetClipboardText();
        std::string copy = text != nullptr ? text : "";
        SDL_free(text);
        return copy;
      });
  return true;
}

// The window pointer is the open state itself: failed opens and Close set it back to null.
bool WindowBackend::IsOpen() const { return impl_->window != nullptr; }
// Stays set after Close, until the next successful Open clears it.
bool WindowBackend::CloseRequested() const { return impl_->closeRequested; }
int64_t WindowBackend::Renders() const { return impl_->renders; }

std::string WindowBackend::RendererName() const {
  SDL_RendererInfo info;
  if (impl_->renderer == nullptr || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
  return info.name;
}

void WindowBackend::RunFrame() {
  if (!IsOpen()) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // Vsync may be missing or faster than wanted (some drivers claim it and do
  // not wait), so the rest of a frame at the target rate is waited out here.
  const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
  const double frame = 1.0 / fps;
  // Measured from the start of the previous frame, so that frame's own work counts towards the
  // wait. Frames that Draw skips never present and so get no vsync wait; this is what paces them.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - impl_->lastFrame) / freq;
  // SDL_Delay takes whole milliseconds: at 60 frames a second with 4 ms spent, 12.67 ms remain and
  // 12 are waited. Less than 1 ms would round down to nothing.
  if (frame - spent >= 0.001) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
  // Stamped after the wait, so the time passed to the engine includes it.
  impl_->lastFrame = SDL_GetPerformanceCounter();
  Engine::RunFrameAt(static_cast<double>(impl_->lastFrame - impl_->start) / freq);
}

void WindowBackend::Simulate(SystemEvent event) {
  if (!IsOpen()) return;
  SDL_Event e{};
  const auto window = [&e, this](Uint8 what) {
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    e.window.event = what;
  };
  switch (event) {
    case SystemEvent::EnterBackground: e.type = SDL_APP_WILLENTERBACKGROUND; break;
    case SystemEvent::EnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    case SystemEvent::Minimized: window(SDL_WINDOWEVENT_MINIMIZED); break;
    case SystemEvent::Restored: window(SDL_WINDOWEVENT_RESTORED); break;
    case SystemEvent::Hidden: window(SDL_WINDOWEVENT_HIDDEN); break;
    case SystemEvent::Shown: window(SDL_WINDOWEVENT_SHOWN); break;
    case SystemEvent::Quit: e.type = SDL_QUIT; break;
    case SystemEvent::Terminating: e.type = SDL_APP_TERMINATING; break;
    case SystemEvent::Close: window(SDL_WINDOWEVENT_CLOSE); break;
    case SystemEvent::Exposed: window(SDL_WINDOWEVENT_EXPOSED); break;
  }
  // SDL copies the event, so the local one may go out of scope. Only a negative result is an
  // error; 0 means an event filter dropped it.
  if (SDL_PushEvent(&e) < 0) Log::Warning(std::string("window: event not queued: ") + SDL_GetError());
}

// The order matters: handlers go first, since they reach into Impl, then the draw list, the
// renderer it uses, and the window. The last call balances the SDL_InitSubSystem in Open. Calling
// it again does nothing.
void WindowBackend::Close() {
  if (!IsOpen()) return;
  Engine::SetInputHandler(nullptr);
  Engine::SetDrawHandler(nullptr);
  Input::SetTextInputHandler(nullptr);
  Clipboard::SetHandlers(nullptr, nullptr);
  impl_->list.reset();
  SDL_DestroyRenderer(impl_->renderer);
  SDL_DestroyWindow(impl_->window);
  impl_->renderer = nullptr;
  impl_->window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
