#pragma once
// A 2D shape on an object for point queries (Physics2D): a box of `size`
// or a circle of `radius`, centred at `offset` in the object's own space.
// It follows the object's world transform: position, rotation and scale (a
// circle takes the larger of the two scale axes, so it stays round).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class Collider2DShape : int { Box = 0, Circle = 1 };

class Collider2D : public Component {
 public:
  Collider2D() = default;
  // A box.
  explicit Collider2D(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize), offset(boxOffset) {}
  // A circle.
  explicit Collider2D(float circleRadius, Vec2 circleOffset = {})
      : shape(Collider2DShape::Circle), offset(circleOffset), radius(circleRadius) {}

  Collider2DShape shape = Collider2DShape::Box;
  Vec2 size{1, 1};
  Vec2 offset{};
  float radius = 0.5f;

  // Whether the world point lies inside (box: left and bottom edges in,
  // right and top edges out, so neighbouring cells never both hold a point).
  bool OverlapPoint(Vec2 worldPoint) const;

  // Physics2D queries go over the enabled colliders alone.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
