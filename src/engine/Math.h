/*
 * Provides componentwise arithmetic, exact comparison and linear blending on plain floats. Default
 * vectors and rectangles are zero, while a default colour is opaque white. IColorable lets fading
 * code read and write a colour without knowing the class behind it.
 */
#pragma once
// Small value types shared by the engine: vectors, rectangles and colours.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares the floats exactly, with no tolerance, so results of different calculations may
  // differ by a rounding step.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // The divisor must not be zero; nothing here tests it.
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vec2 XY() const { return {x, y}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // The left and top edges count as inside, the far ones do not: a 10 by 10 rectangle at zero
  // holds (0, 0) but not (10, 10). Neighbours sharing an edge never both claim a point, and a
  // rectangle of zero width holds none.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

// Unclamped linear interpolation.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// A t outside 0 to 1 goes past the ends: from 0 to 10, t 1.5 gives 15.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
// A NaN fails both tests and comes back as it is.
constexpr float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color&) const = default;
};
// Alpha is blended like the other channels, and no channel is clamped.
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Anything with a colour that can be faded: renderers, texts, group alpha.
class IColorable {
 public:
  virtual ~IColorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
