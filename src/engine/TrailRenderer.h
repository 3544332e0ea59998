#pragma once
// Leaves a fading line behind its object: the positions of the last `time`
// scaled seconds, newest at the object, drawn from startWidth/startColor at
// the object to endWidth/endColor at the oldest point. A time of 0 (or
// `emitting` off) records nothing new.
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer, public IColorable {
 public:
  double time = 0.5;
  float startWidth = 12;
  float endWidth = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 1;  // world units between recorded points
  bool emitting = true;

  struct Point {
    Vec3 position;
    double at = 0;  // Time::TimeSinceStart when recorded
  };
  // Oldest first.
  const std::vector<Point>& Points() const { return points_; }
  void Clear() { points_.clear(); }

  Color GetColor() const override { return startColor; }
  void SetColor(const Color& color) override {
    startColor = color;
    endColor = {color.r, color.g, color.b, 0};
  }

  void OnEnable() override;
  // Recorded after tweens and updates moved the object.
  void LateUpdate() override;
  void Render(DrawList& out, const Camera& camera) override;

 private:
  void DropOld(double now);
  std::vector<Point> points_;
};

}  // namespace engine
