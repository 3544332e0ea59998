/*
 * Keeps the list of enabled cameras and converts points between world, viewport (0 to 1 across the
 * view) and canvas points. The screen conversions go through the viewport ones and rest on
 * PixelRect, so the window's shape does not affect them; DrawRect is the one that follows it.
 * Enabling or disabling a camera edits the list and reports a new order to the UI.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {
// Allocated once and never freed, so a camera disabled during static destruction still finds a
// list.
std::vector<Camera*>& Live() {
  static std::vector<Camera*>* live = new std::vector<Camera*>;
  return *live;
}
}  // namespace

void Camera::OnEnable() {
  Live().push_back(this);
  UiChanges::Reordered();
}
void Camera::OnDisable() {
  std::erase(Live(), this);
  UiChanges::Reordered();
}

Rect Camera::PixelRect() const {
  // The canvas, whatever the window: the world a camera maps to canvas
  // points (and so what the game reads of it) never follows the window.
  const float w = static_cast<float>(Screen::CanvasWidth()), h = static_cast<float>(Screen::CanvasHeight());
  const Rect& vp = viewport;
  return {vp.x * w, vp.y * h, vp.width * w, vp.height * h};
}

// With a visible canvas starting at x -100 and 1000 wide, a viewport of x 0.5 and width 0.5 gives
// x 400, width 500.
Rect Camera::DrawRect() const {
  const Rect v = Screen::VisibleCanvas();
  const Rect& vp = viewport;
  return {v.x + vp.x * v.width, v.y + vp.y * v.height, vp.width * v.width, vp.height * v.height};
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1;
}

float Camera::WorldPerPixel() const {
  const Rect r = PixelRect();
  // orthographicSize is half the height, hence the doubling: size 5 over 1000 points gives 0.01
  // units per point.
  return r.height > 0 ? 2 * orthographicSize / r.height : 0;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 c = gameObject()->Position();
  const float halfH = orthographicSize, halfW = orthographicSize * Aspect();
  // A zero size or an empty rect would divide by zero below; the view's centre is returned
  // instead.
  if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, world.z};
  return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const Vec3 c = gameObject()->Position();
  const float halfH = orthographicSize, halfW = orthographicSize * Aspect();
  return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Rect r = PixelRect();
  const Vec3 v{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f,
               r.height > 0 ? (screen.y - r.y) / r.height : 0.5f, screen.z};
  return ViewportToWorldPoint(v);
}

std::vector<Camera*> Camera::AllByDepth() {
  std::vector<Camera*> out;
  for (Camera* c : Live())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // The list is in enabling order, which changes when a camera is switched off and on, so creation
  // serials settle equal depths.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->CreationSerial() < b->CreationSerial();
  });
  return out;
}

Camera* Camera::Main() {
  std::vector<Camera*> all = AllByDepth();
  for (Camera* c : all)
    if (c->gameObject()->Name() == "Main Camera") return c;
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
