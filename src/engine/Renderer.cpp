#include "engine/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SortingLayers.h"

namespace engine {
namespace {

void Collect(const GameObject* go, const Camera& camera, std::vector<Renderer*>& out) {
  if (!go->ActiveInHierarchy()) return;
  if (camera.Draws(go->Layer()))
    for (const auto& c : go->Components())
      if (auto* r = dynamic_cast<Renderer*>(c.get()); r != nullptr && r->IsActiveAndEnabled()) out.push_back(r);
  for (size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), camera, out);
}

}  // namespace

void DrawList::GradientPolyline(const std::vector<Vec2>& points, const std::vector<float>& widthsPx,
                                const std::vector<Color>& colors) {
  const size_t n = std::min({points.size(), widthsPx.size(), colors.size()});
  for (size_t i = 0; i + 1 < n; ++i)
    Polyline({points[i], points[i + 1]}, (widthsPx[i] + widthsPx[i + 1]) * 0.5f, Lerp(colors[i], colors[i + 1], 0.5f));
}

std::vector<Renderer*> RenderPipeline::Visible(const Camera& camera) {
  std::vector<Renderer*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (size_t i = 0; i < s->RootCount(); ++i) Collect(s->Root(i), camera, out);
  std::vector<std::pair<int, Renderer*>> keyed;
  keyed.reserve(out.size());
  for (Renderer* r : out) keyed.emplace_back(SortingLayers::IndexOf(r->SortingLayerName()), r);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->SortingOrder() < b.second->SortingOrder();
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

void RenderPipeline::Render(DrawList& out) {
  for (Camera* camera : Camera::AllByDepth()) {
    out.BeginCamera(camera->PixelRect(), camera->clearFlags == CameraClearFlags::SolidColor,
                    camera->backgroundColor);
    for (Renderer* r : Visible(*camera)) r->Render(out, *camera);
    out.EndCamera();
  }
}

}  // namespace engine
