#pragma once
// Point queries against the active, enabled Collider2Ds of the loaded scenes
// (kept in a list as they are enabled and disabled).
//
// When several colliders hold the point, the topmost wins: the one drawn
// last. Its key is the sorting layer index and sorting order of the first
// Renderer on its object, or, when the object has none, of the object's own
// SortingLayer and SortingOrder; higher is on top, and on equal keys the
// later object in tree order (scenes in load order, depth first, parents
// before children, siblings in order) is on top.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;
class Collider2D;
class GameObject;

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // The topmost collider's object at the world point; nullptr when none.
  static GameObject* OverlapPoint(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
  // Every collider at the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
  // Casts a ray from the camera through the screen point (pixels, bottom-left
  // origin): the topmost collider's object among the layers the camera
  // draws; nullptr when none.
  static GameObject* GetRayIntersection(const Camera& camera, Vec2 screenPoint);

  // A collider's OnEnable and OnDisable: the queries go over these alone.
  static void Join(Collider2D* collider);
  static void Leave(Collider2D* collider);
};

}  // namespace engine
