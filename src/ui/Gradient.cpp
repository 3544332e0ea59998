/*
 * Recolours a UI element's mesh: ModifyMesh copies the triangles into a flat list, lets the
 * virtual ModifyVertices colour it and writes it back.
 */
#include "ui/Gradient.h"

#include "engine/Math.h"

namespace {

engine::Color32 Blend(engine::Color32 from, engine::Color32 to, float t) {
  return engine::Color32::FromColor(engine::Lerp(from.ToColor(), to.ToColor(), engine::Clamp01(t)));
}

}  // namespace

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<engine::UIVertex> list;
  vh.GetUIVertexStream(list);
  ModifyVertices(list);
  // Without this the recoloured triangles would join the old ones.
  vh.Clear();
  vh.AddUIVertexTriangleStream(list);
}

void Gradient::ModifyVertices(std::vector<engine::UIVertex>& vertexList) {
  if (!IsActiveAndEnabled()) return;
  const engine::Color32 first = Blend(bottomColor, topColor, Offset + 0.5f);
  // Blend clamps the weight: Offset 0.25 gives 1.25 here, so plain bottomColor, while first gets
  // 0.75.
  const engine::Color32 second = Blend(topColor, bottomColor, 1.5f - Offset);
  for (size_t i = 0; i < vertexList.size(); ++i) {
    const size_t corner = i % 6;
    vertexList[i].color = corner == 0 || corner == 1 || corner == 5 ? first : second;
  }
}

void Gradient::ChangeColor(engine::Color32 top, engine::Color32 bottom) {
  topColor = top;
  bottomColor = bottom;
}
