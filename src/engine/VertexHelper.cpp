/*
 * Keeps a mesh as vertices plus an index list, and unrolls it into a flat stream of triangle
 * corners or appends such a stream to it.
 */
#include "engine/VertexHelper.h"

#include <cmath>

namespace engine {

Color32 Color32::FromColor(Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

void VertexHelper::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_)
    if (i >= 0 && i < CurrentVertCount()) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // Leftover vertices that fill no triangle are ignored: of 8, the first 6 are taken.
  const size_t whole = stream.size() - stream.size() % 3;
  for (size_t i = 0; i < whole; ++i) {
    // Read before the push, so it is the new vertex's own place.
    indices_.push_back(CurrentVertCount());
    vertices_.push_back(stream[i]);
  }
}

}  // namespace engine
