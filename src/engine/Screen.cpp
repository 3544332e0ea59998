/*
 * Converts between window pixels and canvas points. Both sizes are shared state here, and each
 * conversion works out its fit anew from them. SetSize and SetCanvasSize replace sizes that are
 * not positive and announce only a real change; the held layout size never enters the fit.
 */
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/RectSetting.h"

namespace engine {
namespace {
int g_width = Screen::kDesignWidth;
int g_height = Screen::kDesignHeight;
int g_heldWidth = 0, g_heldHeight = 0;  // 0: the window's own
int g_canvasWidth = Screen::kDesignWidth;
int g_canvasHeight = Screen::kDesignHeight;
}  // namespace

int Screen::CanvasWidth() { return g_canvasWidth; }
int Screen::CanvasHeight() { return g_canvasHeight; }
void Screen::SetCanvasSize(int width, int height) {
  const int w = width > 0 ? width : kDesignWidth, h = height > 0 ? height : kDesignHeight;
  if (w == g_canvasWidth && h == g_canvasHeight) return;
  g_canvasWidth = w;
  g_canvasHeight = h;
  detail::NoteSettingChange();
}

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
  const int w = width > 0 ? width : 1, h = height > 0 ? height : 1;
  if (w == g_width && h == g_height) return;
  g_width = w;
  g_height = h;
  // Canvases laid over the window follow its size.
  detail::NoteSettingChange();
}

int Screen::LayoutWidth() { return g_heldWidth > 0 ? g_heldWidth : g_width; }
// Testing the width is enough, as HoldLayoutSize sets both sides or neither.
int Screen::LayoutHeight() { return g_heldWidth > 0 ? g_heldHeight : g_height; }
void Screen::HoldLayoutSize(int width, int height) {
  const bool held = width > 0 && height > 0;
  g_heldWidth = held ? width : 0;
  g_heldHeight = held ? height : 0;
}

Screen::Fit Screen::FitFor(int width, int height) {
  const float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
  Fit fit;
  const float cw = static_cast<float>(g_canvasWidth), ch = static_cast<float>(g_canvasHeight);
  // The smaller ratio keeps the whole canvas inside: a 720 x 1280 canvas in a 1280 x 720 window
  // gets 0.5625, so it is 405 pixels wide and starts at x = 437.5.
  fit.scale = std::min(w / cw, h / ch);
  fit.origin = {(w - cw * fit.scale) / 2, (h - ch * fit.scale) / 2};
  return fit;
}

Vec2 Screen::SnapToWindowPixel(Vec2 canvas) {
  const Fit fit = WindowFit();
  const Vec2 px = fit.ToWindow(canvas);
  // Floor plus a half gives the pixel's middle: 10.0 and 10.9 both become 10.5.
  return fit.ToCanvas({std::floor(px.x) + 0.5f, std::floor(px.y) + 0.5f});
}

Rect Screen::VisibleCanvas() {
  const Fit fit = WindowFit();
  // Negative where the window shows more than the canvas: -437.5 / 0.5625 is about -778.
  const Vec2 low = fit.ToCanvas({0, 0});
  const Vec2 high = fit.ToCanvas({static_cast<float>(g_width), static_cast<float>(g_height)});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
