#pragma once
// Two spaces. The window (or a headless frame) is a surface of Width() by
// Height() pixels. The game sees only the reference canvas: a portrait
// screen of kDesignWidth by kDesignHeight points, bottom-left origin, y
// up. Cameras, canvases, hit tests and input positions are in canvas
// points, so the game is laid out and played the same in every window.
// The canvas is fitted whole into the window at its centre; a window of
// another shape shows more around it (VisibleCanvas), which cameras draw
// but nothing lays out or taps there.
#include "engine/Math.h"

namespace engine {

class Screen {
 public:
  // The window's size in pixels, for drawing and presentation only.
  static int Width();
  static int Height();
  // Set by the backend (window resize, headless frame size).
  static void SetSize(int width, int height);
  // The window's size as the layouts that follow its shape read it (a
  // popup's landscape variant, its slide): the window's own, unless a size
  // is held. A recorded game holds the one it was made in, so those layouts
  // fall as they fell then whatever window shows it. 0 x 0 lets go; the
  // engine's reset does too.
  static int LayoutWidth();
  static int LayoutHeight();
  static void HoldLayoutSize(int width, int height);
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1280;
  // The canvas the game sees: the reference canvas, unless a desktop tool
  // (the level editor) sets a canvas of its own shape while it is on show;
  // a change counts as a new window size. The engine's reset sets it back.
  static int CanvasWidth();
  static int CanvasHeight();
  static void SetCanvasSize(int width, int height);

  // Window pixels per canvas point, and where the canvas's origin lies in
  // a surface of this size (pixels, bottom-left origin).
  struct Fit {
    float scale = 1;
    Vec2 origin;
    Vec2 ToWindow(Vec2 canvas) const { return origin + canvas * scale; }
    Vec2 ToCanvas(Vec2 window) const { return {(window.x - origin.x) / scale, (window.y - origin.y) / scale}; }
  };
  static Fit FitFor(int width, int height);
  static Fit WindowFit() { return FitFor(Width(), Height()); }
  // A window pixel (bottom-left origin) as a canvas point, and back.
  static Vec2 WindowToCanvas(Vec2 window) { return WindowFit().ToCanvas(window); }
  static Vec2 CanvasToWindow(Vec2 canvas) { return WindowFit().ToWindow(canvas); }
  // The canvas point under the middle of the window pixel that holds
  // `canvas`: where a mouse on this window can point.
  static Vec2 SnapToWindowPixel(Vec2 canvas);
  // The whole window in canvas points; the canvas's own rectangle and more.
  static Rect VisibleCanvas();
};

}  // namespace engine
