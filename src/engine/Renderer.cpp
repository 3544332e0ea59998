/*
 * Gathers the renderers that are to be drawn, orders them and passes them a DrawList. Render makes
 * one pass per camera from Visible, then one shared pass from Overlays; both walk the root objects
 * of the loaded scenes and sort with SortForDrawing. The default GradientPolyline and Mesh reduce
 * richer shapes to the plain Polyline and FillRect calls that a DrawList must implement.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"

namespace engine {

void DrawList::GradientPolyline(const std::vector<Vec2>& points, const std::vector<float>& widthsPx,
                                const std::vector<Color>& colors) {
  // The shortest list decides how many points count, and i + 1 < n also holds off an empty list.
  // Widths 4 and 2 give a segment of width 3.
  const size_t n = std::min({points.size(), widthsPx.size(), colors.size()});
  for (size_t i = 0; i + 1 < n; ++i)
    Polyline({points[i], points[i + 1]}, (widthsPx[i] + widthsPx[i + 1]) * 0.5f, Lerp(colors[i], colors[i + 1], 0.5f));
}

void DrawList::Mesh(const std::vector<UIVertex>& triangles) {
  // One or two vertices left over at the end draw nothing.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    float minX = triangles[i].position.x, maxX = minX, minY = triangles[i].position.y, maxY = minY;
    float r = 0, g = 0, b = 0, a = 0;
    for (size_t k = i; k < i + 3; ++k) {
      const UIVertex& v = triangles[k];
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
      const Color c = v.color.ToColor();
      r += c.r / 3;
      g += c.g / 3;
      b += c.b / 3;
      a += c.a / 3;
    }
    FillRect({minX, minY, maxX - minX, maxY - minY}, {r, g, b, a});
  }
}

int Renderer::SortingLayerId() const {
  // SetSortingLayerName zeroes layerIdOf_ to force a new lookup; a new generation does the same
  // when the layer list changed.
  if (layerIdOf_ != SortingLayers::Generation()) {
    layerId_ = SortingLayers::IndexOf(sortingLayerName_);
    layerIdOf_ = SortingLayers::Generation();
  }
  return layerId_;
}

namespace {

void Collect(const GameObject* go, const Camera& camera, std::vector<Renderer*>& out) {
  if (!go->ActiveInHierarchy()) return;
  // The camera's layer test covers this object alone: children are visited even when it fails,
  // while an inactive object cuts off its whole subtree.
  if (camera.Draws(go->Layer()))
    for (const auto& c : go->Components())
      if (auto* r = As<Renderer>(c.get());
          r != nullptr && r->IsActiveAndEnabled() && !r->IsScreenOverlay() && r->DrawnBy(camera))
        out.push_back(r);
  for (size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), camera, out);
}

void CollectOverlays(const GameObject* go, std::vector<Renderer*>& out) {
  if (!go->ActiveInHierarchy()) return;
  for (const auto& c : go->Components())
    if (auto* r = As<Renderer>(c.get()); r != nullptr && r->IsActiveAndEnabled() && r->IsScreenOverlay())
      out.push_back(r);
  for (size_t i = 0; i < go->ChildCount(); ++i) CollectOverlays(go->Child(i), out);
}

void SortForDrawing(std::vector<Renderer*>& out) {
  std::vector<std::pair<int, Renderer*>> keyed;
  keyed.reserve(out.size());
  for (Renderer* r : out) keyed.emplace_back(r->SortingLayerId(), r);
  // Layer outranks order, so layer 0 with order 5 comes before layer 1 with order -3. The sort
  // must be stable, because ties keep the tree order in which they were collected.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->SortingOrder() < b.second->SortingOrder();
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
}

}  // namespace

std::vector<Renderer*> RenderPipeline::Visible(const Camera& camera) {
  std::vector<Renderer*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (size_t i = 0; i < s->RootCount(); ++i) Collect(s->Root(i), camera, out);
  SortForDrawing(out);
  return out;
}

std::vector<Renderer*> RenderPipeline::Overlays() {
  std::vector<Renderer*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (size_t i = 0; i < s->RootCount(); ++i) CollectOverlays(s->Root(i), out);
  SortForDrawing(out);
  return out;
}

void RenderPipeline::Render(DrawList& out) {
  for (Camera* camera : Camera::AllByDepth()) {
    out.BeginCamera(camera->DrawRect(), camera->clearFlags == CameraClearFlags::SolidColor,
                    camera->backgroundColor);
    for (Renderer* r : Visible(*camera)) r->Render(out, *camera);
    out.EndCamera();
  }
  const std::vector<Renderer*> overlays = Overlays();
  // Without overlays no extra camera pass is opened on the DrawList.
  if (overlays.empty()) return;
  out.BeginCamera(Screen::VisibleCanvas(), false, Color{});
  for (Renderer* r : overlays) r->RenderOverlay(out);
  out.EndCamera();
}

}  // namespace engine
