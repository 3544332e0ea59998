/*
 * Records where an object has been and draws it as a tapering line. LateUpdate drops points past
 * their time and then adds the present place; Render only reads the points, measuring their ages
 * on the same scaled clock.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// A pooled object coming back must not draw a streak from where it was.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::DropOld(double now) {
  if (time <= 0) {
    points_.clear();
    return;
  }
  // Points are stored oldest first, so the first one young enough ends the cut.
  const auto firstKept = std::find_if(points_.begin(), points_.end(), [&](const Point& p) {
    return now - p.at <= time + Time::kEpsilon;
  });
  points_.erase(points_.begin(), firstKept);
}

void TrailRenderer::LateUpdate() {
  const double now = Time::TimeSinceStart();
  DropOld(now);
  if (!emitting || time <= 0) return;
  const Vec3 here = gameObject()->Position();
  if (!points_.empty() && (here - points_.back().position).Length() < minVertexDistance) return;
  points_.push_back({here, now});
}

void TrailRenderer::Render(DrawList& out, const Camera& camera) {
  const float perPixel = camera.WorldPerPixel();
  if (perPixel <= 0 || time <= 0 || points_.empty()) return;
  const double now = Time::TimeSinceStart();
  // Newest first: the head is where the object is now.
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  auto add = [&](Vec3 world, double age) {
    // With a time of 0.5, a point 0.25 old gets t = 0.5, halfway between the start and end looks.
    const float t = static_cast<float>(std::clamp(age / time, 0.0, 1.0));
    pts.push_back(camera.WorldToScreenPoint(world).XY());
    widths.push_back(Lerp(startWidth, endWidth, t) / perPixel);
    colors.push_back(Lerp(startColor, endColor, t));
  };
  const Vec3 head = gameObject()->Position();
  add(head, 0);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // The newest points may lie on the head itself; they would add a stretch of no length.
    if (pts.size() == 1 && (it->position - head).Length() < 1e-4f) continue;
    add(it->position, now - it->at);
  }
  if (pts.size() < 2) return;
  out.GradientPolyline(pts, widths, colors);
}

}  // namespace engine
