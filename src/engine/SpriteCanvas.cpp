/*
 * Blends layers into a float buffer of premultiplied RGBA and converts the result to 8-bit pixels.
 * The constructor fixes the scale between pixels and shape units; Fill and Blit then map each
 * pixel centre through ToShape and composite over what is already there, so the order of calls is
 * the order of the layers. ToImage only reads the buffer, so drawing may go on after it. The sdf
 * functions keep no state and return distances in shape units, which Fill turns into edge
 * coverage.
 */
#include "engine/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vec2 a) { return std::sqrt(Dot(a, a)); }
float Sign(float v) { return v < 0 ? -1.0f : (v > 0 ? 1.0f : 0.0f); }
Vec2 Abs(Vec2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
}  // namespace

Color Mix(Color a, Color b, float t) { return Lerp(a, b, Clamp01(t)); }
// A factor above 1 can push a channel past 1; Fill clamps the paint's channels when it uses them.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The edges may be given in falling order, which reverses the ramp: SmoothStep(0.8, -0.8, y) is 0
// at y = 0.8 and 1 at y = -0.8. They must differ, as their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  // Sizes below 1 were raised to 1, so this division is sound. A 200 by 100 image gets a pixel of
  // 0.02 and an extent of {2, 1}.
  const int shorter = std::min(width_, height_);
  pixel_ = 2.0f / static_cast<float>(shorter);
  extent_ = {static_cast<float>(width_) * pixel_ * 0.5f, static_cast<float>(height_) * pixel_ * 0.5f};
  px_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f);
}

Vec2 SpriteCanvas::ToShape(int px, int py) const {
  // The half pixel aims at the pixel's centre, and y is flipped because rows count downward. In a
  // 200 by 100 image, pixel (0, 0) lies at (-1.99, 0.99).
  return {(static_cast<float>(px) + 0.5f) * pixel_ - extent_.x, extent_.y - (static_cast<float>(py) + 0.5f) * pixel_};
}

void SpriteCanvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
  // Coverage is a linear ramp of this width centred on the outline: 1 at half of it inside, 0.5 on
  // the outline, 0 at half of it outside. With no softness the ramp is one pixel wide, which is
  // the anti-aliasing.
  const float edge = pixel_ + 2 * softness;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 p = ToShape(x, y);
      const float d = shape(p);
      const float cov = Clamp01(0.5f - d / edge);
      // Skipping here also spares the paint call, so a paint is only asked about points the shape
      // touches.
      if (cov <= 0) continue;
      const Color c = paint(p);
      const float a = Clamp01(c.a) * cov;
      if (a <= 0) continue;
      float* o = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      // Source-over in premultiplied form: the new colour is weighted by its alpha and the old
      // value by what remains. Alpha follows the same formula.
      o[0] = Clamp01(c.r) * a + o[0] * (1 - a);
      o[1] = Clamp01(c.g) * a + o[1] * (1 - a);
      o[2] = Clamp01(c.b) * a + o[2] * (1 - a);
      o[3] = a + o[3] * (1 - a);
    }
  }
}

void SpriteCanvas::Fill(const Sdf& shape, Color color, float softness) {
  Fill(shape, [color](Vec2) { return color; }, softness);
}

void SpriteCanvas::Blit(const SpriteImage& image, Vec2 center, Vec2 half, float alpha) {
  if (image.width <= 0 || image.height <= 0 || half.x <= 0 || half.y <= 0) return;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 p = ToShape(x, y);
      const float u = (p.x - center.x) / (2 * half.x) + 0.5f, v = 0.5f - (p.y - center.y) / (2 * half.y);
      // The half-open range means pixels outside the box are left untouched.
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      // Bilinear sample in premultiplied space.
      const float fx = u * static_cast<float>(image.width) - 0.5f, fy = v * static_cast<float>(image.height) - 0.5f;
      // Floor, not a plain cast, because fx can be negative: at u = 0 it is -0.5, which gives x0 =
      // -1 and tx = 0.5. The clamp below then reads column 0 for both neighbours, so borders
      // repeat instead of reading out of range.
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
      float s[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const int sx = std::clamp(x0 + i, 0, image.width - 1), sy = std::clamp(y0 + j, 0, image.height - 1);
          const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
          const std::array<uint8_t, 4> q =
              image.Pixel(static_cast<size_t>(sy) * static_cast<size_t>(image.width) + static_cast<size_t>(sx));
          const float qa = static_cast<float>(q[3]) / 255.0f;
          // Weighting colour by alpha keeps the hidden colour of transparent pixels from bleeding
          // into the edges.
          for (int k = 0; k < 3; ++k) s[k] += w * qa * static_cast<float>(q[k]) / 255.0f;
          s[3] += w * qa;
        }
      }
      float* o = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      const float a = s[3] * alpha;
      for (int k = 0; k < 3; ++k) o[k] = s[k] * alpha + o[k] * (1 - a);
      o[3] = a + o[3] * (1 - a);
    }
  }
}

SpriteImage SpriteCanvas::ToImage() const {
  SpriteImage img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    for (int k = 0; k < 3; ++k) {
      // Dividing by alpha recovers the straight colour; nearly transparent pixels become black
      // rather than dividing by zero.
      const float straight = a > 1e-6f ? px_[i + static_cast<size_t>(k)] / a : 0.0f;
      img.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(Clamp01(straight) * 255.0f));
    }
    img.rgba[i + 3] = static_cast<uint8_t>(std::lround(Clamp01(a) * 255.0f));
  }
  return img;
}

namespace sdf {

float Circle(Vec2 p, float r) { return Len(p) - r; }

float Box(Vec2 p, Vec2 half, float radius) {
  // The corner radius lies within the half size, so rounding does not enlarge the box. Outside,
  // the clamped part m gives the distance; inside, the larger (negative) component does.
  const Vec2 q = Abs(p) - half + Vec2{radius, radius};
  const Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ellipse(Vec2 p, Vec2 radii) {
  // k is 1 on the outline. Scaling by the smaller radius is exact along the short axis and too
  // small outside along the long one: with radii {2, 1}, the point (3, 0) gives 0.5 instead of 1.
  const float k = Len({p.x / radii.x, p.y / radii.y});
  return (k - 1) * std::min(radii.x, radii.y);
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float bb = Dot(ba, ba);
  // The projection is clamped to the ends, giving round caps; when both ends coincide the shape is
  // a circle.
  const float h = bb > 0 ? Clamp01(Dot(pa, ba) / bb) : 0;
  return Len(pa - ba * h) - radius;
}

float Star(Vec2 p, float r, int n, float inner) {
  // Folds the plane into one wedge of the star and measures to its edge.
  const float an = kPi / static_cast<float>(n);
  // m runs from 2 at inner 0 (straight sides, a regular polygon) to n at inner 1 (edges running to
  // the centre).
  const float m = 2 + inner * inner * (static_cast<float>(n) - 2);
  const float en = kPi / m;
  const Vec2 acs{std::cos(an), std::sin(an)};
  const Vec2 ecs{std::cos(en), std::sin(en)};
  // The angle is taken from the upward axis, so one tip points up. fmod keeps the sign of its
  // input, hence the correction before centring the wedge on zero.
  float bn = std::fmod(std::atan2(p.x, p.y), 2 * an);
  if (bn < 0) bn += 2 * an;
  bn -= an;
  const float l = Len(p);
  Vec2 q{l * std::cos(bn), l * std::fabs(std::sin(bn))};
  q = q - acs * r;
  const float h = std::clamp(-Dot(q, ecs), 0.0f, r * acs.y / ecs.y);
  q = q + ecs * h;
  return Len(q) * Sign(q.x);
}

float Heart(Vec2 p, float size) {
  // The unit heart spans y in [0, 1.1]; centre it and scale it.
  Vec2 q{std::fabs(p.x) / size, p.y / size + 0.55f};
  float d;
  // Beyond this diagonal the nearest outline is the round lobe; otherwise it is either the notch
  // at (0, 1) or the straight lower side along x = y.
  if (q.y + q.x > 1) {
    d = Len(q - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
  } else {
    const float s = 0.5f * std::max(q.x + q.y, 0.0f);
    const float a = Dot(q - Vec2{0, 1}, q - Vec2{0, 1});
    const float b = Dot(q - Vec2{s, s}, q - Vec2{s, s});
    d = std::sqrt(std::min(a, b)) * Sign(q.x - q.y);
  }
  return d * size;
}

float Triangle(Vec2 p, float r) {
  const float k = std::sqrt(3.0f);
  // Half the side is r, so for r = 1 the base lies at y = -0.577 and the tip at y = 1.155.
  Vec2 q{std::fabs(p.x) - r, p.y + r / k};
  if (q.x + k * q.y > 0) q = Vec2{q.x - k * q.y, -k * q.x - q.y} * 0.5f;
  q.x -= std::clamp(q.x, -2 * r, 0.0f);
  return -Len(q) * Sign(q.y);
}

float Rhombus(Vec2 p, Vec2 b) {
  const Vec2 q = Abs(p);
  const Vec2 c = b - q * 2;
  // h picks the nearest point of the edge: -1 is the side corner (b.x, 0) and 1 the top corner (0,
  // b.y).
  const float h = std::clamp((c.x * b.x - c.y * b.y) / Dot(b, b), -1.0f, 1.0f);
  const float d = Len(q - Vec2{b.x * (1 - h), b.y * (1 + h)} * 0.5f);
  return d * Sign(q.x * b.y + q.y * b.x - b.x * b.y);
}

float Hexagon(Vec2 p, float r) {
  const float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
  Vec2 q = Abs(p);
  // Reflects the point across a slanted symmetry axis so that only the flat top edge has to be
  // measured.
  const float d = 2 * std::min(kx * q.x + ky * q.y, 0.0f);
  q = q - Vec2{kx * d, ky * d};
  q = q - Vec2{std::clamp(q.x, -kz * r, kz * r), r};
  return Len(q) * Sign(q.y);
}

float Teardrop(Vec2 p, float r1, float r2, float h) {
  p.x = std::fabs(p.x);
  // The radii may differ by at most h, or the square root below has no real value. k then chooses
  // between the lower circle, the upper circle and the straight side tangent to both.
  const float b = (r1 - r2) / h;
  const float a = std::sqrt(1 - b * b);
  const float k = Dot(p, {-b, a});
  if (k < 0) return Len(p) - r1;
  if (k > a * h) return Len(p - Vec2{0, h}) - r2;
  return Dot(p, {a, b}) - r1;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Too few points make a distance so large that Fill covers nothing.
  if (v.size() < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    // Each edge that a horizontal ray from p crosses flips the sign, so an odd number of crossings
    // means inside. Distances stay squared until the return.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Spiral(Vec2 p, float turns, float rmax, float width) {
  // Archimedean spiral r = b * theta from the centre out to rmax.
  const float b = rmax / (turns * 2 * kPi);
  const float r = Len(p);
  float theta = std::atan2(p.y, p.x);
  if (theta < 0) theta += 2 * kPi;
  float best = 1e9f;
  // Tests one winding per pass along the ray at angle theta. With 2 turns and rmax 1, the ray at
  // angle 0 meets the arm at radius 0, 0.5 and 1. The gap is measured along the radius, so it is
  // approximate, and width is half the stroke.
  for (int k = 0; k <= static_cast<int>(turns) + 1; ++k) {
    const float t = theta + 2 * kPi * static_cast<float>(k);
    if (t > turns * 2 * kPi) break;
    best = std::min(best, std::fabs(r - b * t));
  }
  // Round end at the outer tip.
  const float tipAngle = turns * 2 * kPi;
  const Vec2 tip{std::cos(tipAngle) * rmax, std::sin(tipAngle) * rmax};
  best = std::min(best, Len(p - tip));
  return best - width;
}

Vec2 Rotate(Vec2 p, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  // Turns the point clockwise, so a shape evaluated at the result appears turned counterclockwise:
  // (1, 0) by 90 degrees becomes (0, -1).
  return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

}  // namespace sdf
}  // namespace engine
