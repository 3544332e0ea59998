/*
 * Keeps a list of points and, when rendered, projects them to the screen and draws them as one
 * polyline, with a single width and colour if both ends match and graded ones otherwise.
 */
#include "engine/LineRenderer.h"

#include "engine/GameObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  const Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
  positions_.resize(static_cast<size_t>(count), fill);
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= PositionCount()) return;
  positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::Render(DrawList& out, const Camera& camera) {
  if (positions_.size() < 2) return;
  const float perPixel = camera.WorldPerPixel();
  // The widths below are divided by this scale, so it must be above zero.
  if (perPixel <= 0) return;
  std::vector<Vec2> points;
  // One more than the points, for the closing point of a loop.
  points.reserve(positions_.size() + 1);
  for (const Vec3& p : positions_) {
    const Vec3 world = useWorldSpace ? p : gameObject()->TransformPoint(p);
    points.push_back(camera.WorldToScreenPoint(world).XY());
  }
  if (loop) points.push_back(points.front());
  if (startWidth == endWidth && startColor == endColor) {
    out.Polyline(points, startWidth / perPixel, startColor);
    return;
  }
  std::vector<float> widths(points.size());
  std::vector<Color> colors(points.size());
  const float last = static_cast<float>(points.size() - 1);
  for (size_t i = 0; i < points.size(); ++i) {
    // Graded by point index, not by distance. A loop of three points has four entries, at t 0,
    // 1/3, 2/3 and 1, so the closing point takes the end values.
    const float t = static_cast<float>(i) / last;
    widths[i] = Lerp(startWidth, endWidth, t) / perPixel;
    colors[i] = Lerp(startColor, endColor, t);
  }
  out.GradientPolyline(points, widths, colors);
}

}  // namespace engine
