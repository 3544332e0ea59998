/*
 * Answers which colliders lie under a point, topmost first. Colliders enter and leave one shared
 * list through Join and Leave; OverlapPointAll filters that list and sorts the hits, and the other
 * queries take the front of its result.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ResetRegistry.h"
#include "engine/SortingLayers.h"
#include "engine/UiHitLists.h"

namespace engine {
namespace {

// The sort keys are looked up once per hit, so comparisons need not search for renderers again.
struct Hit {
  Collider2D* collider;
  int layer;
  int order;
  size_t component;  // its place on its object
};

// The enabled colliders, in no order: a query sorts only what it hits.
std::vector<Collider2D*>& Enabled() {
  static std::vector<Collider2D*>* enabled = new std::vector<Collider2D*>;
  return *enabled;
}

const ClassStateReset kClassStateReset{"Physics2D", [] { Enabled().clear(); }};

// Topmost first: the higher key, else the later object in tree order, else
// (two colliders on one object) the component order.
bool Above(const Hit& a, const Hit& b) {
  // The layer decides before the order: layer 2, order 0 lies above layer 1, order 99.
  if (std::tie(a.layer, a.order) != std::tie(b.layer, b.order)) return std::tie(a.layer, a.order) > std::tie(b.layer, b.order);
  const GameObject* ga = a.collider->gameObject();
  const GameObject* gb = b.collider->gameObject();
  // The arguments are swapped on purpose: a is above when b comes earlier in the tree.
  if (ga != gb) return TreeOrderBefore(gb, ga);
  return a.component < b.component;
}

}  // namespace

void Physics2D::Join(Collider2D* collider) { Enabled().push_back(collider); }

// Fills the gap with the last entry, which changes the list's order; a collider not listed is
// ignored.
void Physics2D::Leave(Collider2D* collider) {
  auto& e = Enabled();
  if (auto it = std::find(e.begin(), e.end(), collider); it != e.end()) {
    *it = e.back();
    e.pop_back();
  }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint, uint32_t layerMask) {
  std::vector<Hit> hits;
  for (Collider2D* col : Enabled()) {
    const GameObject* go = col->gameObject();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    const bool onLayer = go->Layer() >= 0 && go->Layer() < 32 && ((layerMask >> go->Layer()) & 1u) != 0;
    if (!onLayer || !col->IsActiveAndEnabled() || !col->OverlapPoint(worldPoint)) continue;
    const Renderer* r = go->GetComponent<Renderer>();
    const int layer = r != nullptr ? r->SortingLayerId() : SortingLayers::IndexOf(go->SortingLayer());
    const int order = r != nullptr ? r->SortingOrder() : go->SortingOrder();
    hits.push_back({col, layer, order, ComponentIndex(col)});
  }
  // Above falls through to the component index, so the result does not depend on the list's
  // shuffled order.
  std::sort(hits.begin(), hits.end(), Above);
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

GameObject* Physics2D::OverlapPoint(Vec2 worldPoint, uint32_t layerMask) {
  const std::vector<Collider2D*> all = OverlapPointAll(worldPoint, layerMask);
  return all.empty() ? nullptr : all.front()->gameObject();
}

GameObject* Physics2D::GetRayIntersection(const Camera& camera, Vec2 screenPoint) {
  const Vec3 w = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  return OverlapPoint(w.XY(), camera.cullingMask);
}

}  // namespace engine
