#pragma once
// The small rasteriser behind the procedural sprite set: shapes given as
// signed distance functions (negative inside) are filled with a paint and
// composited with anti-aliased edges into an RGBA buffer.
//
// Shape space: the origin is the image centre, y grows upward, and one unit
// is half the image's shorter side, so a square image spans [-1, 1] both ways.
#include <cstdint>
#include <functional>
#include <array>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Straight (not premultiplied) 8-bit RGBA, top row first.
struct SpriteImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Or, with `rgba` empty, one byte a pixel: white at that opacity (a
  // screen-sized mask costs a quarter of the memory to fill).
  std::vector<uint8_t> alpha;
  // Pixel `i` (counted along the rows from the top) as RGBA, however kept.
  std::array<uint8_t, 4> Pixel(size_t i) const {
    if (!rgba.empty()) return {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
    return {255, 255, 255, alpha[i]};
  }
  // Pixels at each edge that keep their size when the sprite is stretched (0: none).
  int sliceBorder = 0;
  bool placeholder = false;
};

class SpriteCanvas {
 public:
  using Sdf = std::function<float(Vec2)>;
  using Paint = std::function<Color(Vec2)>;

  SpriteCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float PixelSize() const { return pixel_; }  // shape units per pixel
  Vec2 Extent() const { return extent_; }     // half width and half height in shape units

  // `softness` (shape units) widens the edge, for shadows and glows.
  void Fill(const Sdf& shape, const Paint& paint, float softness = 0);
  void Fill(const Sdf& shape, Color color, float softness = 0);
  // Draws an image stretched over the box centred at `center` with half size `half`.
  void Blit(const SpriteImage& image, Vec2 center, Vec2 half, float alpha = 1);
  SpriteImage ToImage() const;

 private:
  Vec2 ToShape(int px, int py) const;
  int width_, height_;
  float pixel_;
  Vec2 extent_;
  std::vector<float> px_;  // premultiplied RGBA
};

// Signed distance functions and helpers, in shape units.
namespace sdf {

float Circle(Vec2 p, float r);
float Box(Vec2 p, Vec2 half, float radius = 0);
float Ellipse(Vec2 p, Vec2 radii);  // approximate
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
float Star(Vec2 p, float r, int points, float inner);  // inner: 0..1 depth of the notches
float Heart(Vec2 p, float size);                       // centred, about 2*size tall
float Triangle(Vec2 p, float r);                       // equilateral, pointing up
float Rhombus(Vec2 p, Vec2 half);
float Hexagon(Vec2 p, float r);                        // flat top, r is the inner radius
float Teardrop(Vec2 p, float r1, float r2, float h);   // circle r1 at the origin, r2 at (0, h)
float Polygon(Vec2 p, const std::vector<Vec2>& v);
float Spiral(Vec2 p, float turns, float rmax, float width);

Vec2 Rotate(Vec2 p, float degrees);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Ring(float d, float halfWidth) { return (d < 0 ? -d : d) - halfWidth; }

}  // namespace sdf

// Colour helpers.
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // scales rgb, keeps alpha
Color WithAlpha(Color c, float a);
float SmoothStep(float e0, float e1, float x);

}  // namespace engine
