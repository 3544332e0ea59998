#pragma once
// The vertices a UI element is drawn with, and the hook that lets a
// component on the element change them before they are drawn.
//
// A plain image with a mesh modifier on its object is drawn as its mesh
// (two triangles, top corners first: the stream reads top left, top right,
// bottom right, bottom right, bottom left, top left), so a modifier can
// colour its corners one by one. Sprites and texts are drawn whole and do
// not ask the modifiers.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A colour of four bytes.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color32&) const = default;

  // Each channel clamped to 0..1 and rounded to the nearest byte.
  static Color32 FromColor(Color c);
  Color ToColor() const;
};

struct UIVertex {
  Vec3 position;  // screen pixels, bottom-left origin
  Color32 color;
  Vec2 uv0;
};

class VertexHelper {
 public:
  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int a, int b, int c);
  void Clear();
  // The triangles as a stream, three vertices per triangle.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces nothing: appends the stream's triangles.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

// A component that changes the mesh of the UI element on its object.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
