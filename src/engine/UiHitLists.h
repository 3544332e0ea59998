#pragma once
// The canvases and UI elements a pointer ray can hit, kept as they come and
// go. Each raycast target (an enabled graphic that takes rays) counts itself
// on its object and the objects above it (GameObject::CountHitTargets) and
// marks UiChanges for a new order, as does a canvas, and a canvas group or
// mask over a target, that comes or goes; the lists are put in hit order
// again only after such a mark, by a walk of each canvas that enters only
// the objects holding targets. A raycast then goes over the listed elements
// alone, each refused at once when the point is outside its kept screen
// bounds (Graphic::HitBy).
//
// Hit order: canvases in the order they are drawn (cameras by depth, then
// sorting layer and order within a camera, overlays last), the last drawn
// on top; within a canvas, hierarchy order with later siblings on top.
// Elements under a CanvasGroup that does not block raycasts, and elements
// outside the masks above them, are not hit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;  // nullptr for an overlay canvas
};

class UiHitLists {
 public:
  // A part's OnEnable and OnDisable.
  static void Join(Component* part);
  static void Leave(Component* part);
  // A part (canvas, group, mask, graphic) is about to change or go: marks
  // UiChanges for a new order when that may change a hit.
  static void Changing(Component* part);
  // Every raycast target under the screen point, topmost first, into `out`
  // (emptied first; its room is kept); with `topOnly`, the topmost alone.
  static void Raycast(Vec2 screen, std::vector<RaycastResult>& out, bool topOnly = false);
  // Raycasts made since the reset (a test seam: a frame at rest makes none).
  static uint64_t RaycastCount();
  static void ResetClassState();
};

// Whether `a` comes before `b` in tree order: scenes in load order, depth
// first, parents before their children, siblings in order.
bool TreeOrderBefore(const GameObject* a, const GameObject* b);
// A component's place among its object's components.
size_t ComponentIndex(const Component* c);

}  // namespace engine
