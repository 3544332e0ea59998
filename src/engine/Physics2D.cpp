#include "engine/Physics2D.h"

#include <algorithm>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SortingLayers.h"

namespace engine {
namespace {

struct Hit {
  Collider2D* collider;
  int layer;
  int order;
  size_t treeIndex;
};

void Collect(const GameObject* go, Vec2 p, uint32_t mask, std::vector<Hit>& out, size_t& index) {
  if (!go->ActiveInHierarchy()) return;
  const size_t mine = index++;
  const bool onLayer = go->Layer() >= 0 && go->Layer() < 32 && ((mask >> go->Layer()) & 1u) != 0;
  if (onLayer) {
    for (const auto& c : go->Components()) {
      auto* col = dynamic_cast<Collider2D*>(c.get());
      if (col == nullptr || !col->IsActiveAndEnabled() || !col->OverlapPoint(p)) continue;
      const Renderer* r = go->GetComponent<Renderer>();
      const int layer = SortingLayers::IndexOf(r != nullptr ? r->SortingLayerName() : go->SortingLayer());
      const int order = r != nullptr ? r->SortingOrder() : go->SortingOrder();
      out.push_back({col, layer, order, mine});
    }
  }
  for (size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), p, mask, out, index);
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint, uint32_t layerMask) {
  std::vector<Hit> hits;
  size_t index = 0;
  for (Scene* s : SceneManager::LoadedScenes())
    for (size_t i = 0; i < s->RootCount(); ++i) Collect(s->Root(i), worldPoint, layerMask, hits, index);
  // Topmost first; two colliders on one object keep their component order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return std::tie(a.layer, a.order, a.treeIndex) > std::tie(b.layer, b.order, b.treeIndex);
  });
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
