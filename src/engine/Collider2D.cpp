/*
 * Tests a world point against the shape: a circle in world space, a box in the object's own space,
 * where its sides stay parallel to the axes however the object is turned.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() { Physics2D::Join(this); }
void Collider2D::OnDisable() { Physics2D::Leave(this); }

bool Collider2D::OverlapPoint(Vec2 p) const {
  const GameObject* go = gameObject();
  if (go == nullptr) return false;
  const Vec3 scale = go->LossyScale();
  // A flattened object holds no point, and its transform has no inverse for the box test.
  if (scale.x == 0 || scale.y == 0) return false;
  if (shape == Collider2DShape::Circle) {
    const Vec3 c = go->TransformPoint({offset.x, offset.y, 0});
    // Radius 0.5 under scale (2, -3) gives 1.5; fabs keeps a mirrored object's radius positive.
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
  }
  const Vec3 local = go->InverseTransformPoint({p.x, p.y, go->Position().z});
  const float x = local.x - offset.x, y = local.y - offset.y;
  const float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
  return x >= -hw && x < hw && y >= -hh && y < hh;
}

}  // namespace engine
