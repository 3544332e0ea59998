#pragma once
// A two-colour gradient over a UI element's corners. Corners 0, 1 and 5 of
// each quad's six take bottomColor blended toward topColor by Offset + 0.5,
// corners 2, 3 and 4 topColor blended toward bottomColor by 1.5 - Offset;
// with Offset 0.5 the first take exactly topColor and the others exactly
// bottomColor.
#include <vector>

#include "engine/Component.h"
#include "engine/VertexHelper.h"

class Gradient : public engine::Component, public engine::IMeshModifier {
 public:
  engine::Color32 bottomColor{0, 0, 0, 255};
  float Offset = 0.5f;
  engine::Color32 topColor{255, 255, 255, 255};

  void ModifyMesh(engine::VertexHelper& vh) override;
  virtual void ModifyVertices(std::vector<engine::UIVertex>& vertexList);
  void ChangeColor(engine::Color32 top, engine::Color32 bottom);
};
