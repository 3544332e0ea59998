#pragma once
// A polyline through a list of points, in world space or in the object's
// local space. Widths are world units; width and colour may change from the
// first point to the last.
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class LineRenderer : public Renderer, public IColorable {
 public:
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  float startWidth = 4;
  float endWidth = 4;
  Color startColor{};
  Color endColor{};

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Growing fills new points with the last point (or zero).
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, Vec3 position);  // out of range is ignored
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& Positions() const { return positions_; }

  void SetWidth(float width) { startWidth = endWidth = width; }
  // Both ends; GetColor gives the start colour.
  Color GetColor() const override { return startColor; }
  void SetColor(const Color& color) override { startColor = endColor = color; }

  void Render(DrawList& out, const Camera& camera) override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
