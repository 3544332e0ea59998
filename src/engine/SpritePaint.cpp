/*
 * Builds the shared look out of SpriteCanvas fills. Helpers either return a distance function,
 * which callers can scale, shift or combine, or paint several layers straight onto a canvas, from
 * the back to the front. Glyph supplies the strokes, TextShape lines them up into one shape, and
 * Label paints that shape with shadow and outline. Split and Number take sprite names apart for
 * the code that picks a design.
 */
#include "engine/SpritePaint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::paint {

float Len(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

std::optional<Color> NamedColor(std::string_view word) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"red", {0.93f, 0.17f, 0.25f, 1}},   {"orange", {1.00f, 0.55f, 0.10f, 1}},
      {"yellow", {1.00f, 0.83f, 0.12f, 1}}, {"green", {0.29f, 0.78f, 0.22f, 1}},
      {"blue", {0.14f, 0.52f, 0.98f, 1}},   {"purple", {0.62f, 0.30f, 0.93f, 1}},
  };
  for (const auto& [name, colour] : kNamed)
    if (word == name) return colour;
  return std::nullopt;
}

Sdf Scaled(Sdf s, float scale, Vec2 offset) {
  // Shrinking the point enlarges the shape, and multiplying the result back keeps it a true
  // distance, so edges and outlines keep their width. The function is moved into the closure,
  // which can therefore outlive the caller's copy.
  return [s = std::move(s), scale, offset](Vec2 p) { return s((p - offset) * (1 / scale)) * scale; };
}

void DropShadow(SpriteCanvas& c, const Sdf& s, float alpha) {
  // Subtracting the offset from the point moves the shadow right by 0.03 and down by 0.07.
  // Capturing by reference is enough, since Fill has finished with the lambda when it returns.
  c.Fill([&](Vec2 p) { return s(p - Vec2{0.03f, -0.07f}); }, Color{0, 0, 0, alpha}, 0.05f);
}

void Gloss(SpriteCanvas& c, const Sdf& s, float k, Vec2 at, Vec2 radii) {
  c.Fill(
      [&](Vec2 p) {
        // Adding 0.08 to the distance shrinks the body, so the tilted highlight stays clear of its
        // edge.
        return sdf::Intersect(sdf::Ellipse(sdf::Rotate(p - at, 28), radii), s(p) + 0.08f);
      },
      [&](Vec2 p) { return Color{1, 1, 1, k * (0.3f + 0.5f * SmoothStep(at.y - radii.y, at.y + radii.y, p.y))}; },
      0.015f);
}

// A shaded, outlined, glossy body: the look of every candy.
void Body(SpriteCanvas& c, const Sdf& s, Color base, float scale, Vec2 offset, bool shadow) {
  const Color light = Mix(base, kWhite, 0.5f), dark = Shade(base, 0.72f), rim = Shade(base, 0.58f);
  if (shadow) DropShadow(c, s);
  // Subtracting from the distance grows the shape; the body painted next covers all but this rim.
  c.Fill([&](Vec2 p) { return s(p) - 0.05f * scale; }, Shade(base, 0.42f));
  const Vec2 hot = offset + Vec2{-0.3f, 0.38f} * scale;
  c.Fill(s, [&](Vec2 p) {
    // Distance from a hot spot at the upper left, scaled so the shading goes from light through
    // base to dark, reaching dark at r = 1.
    const float r = Len(p - hot) / (1.45f * scale);
    Color col = Mix(light, base, SmoothStep(0.05f, 0.55f, r));
    col = Mix(col, dark, SmoothStep(0.55f, 1.0f, r));
    // Darkens the last 0.16 (scaled) inside the outline, by at most 55 percent.
    return Mix(col, rim, SmoothStep(-0.16f * scale, 0.0f, s(p)) * 0.55f);
  });
  Gloss(c, s, 1, offset + Vec2{-0.24f, 0.38f} * scale, Vec2{0.3f, 0.15f} * scale);
  c.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Circle(p - offset - Vec2{-0.46f, 0.16f} * scale, 0.05f * scale), s(p) + 0.05f); },
         Color{1, 1, 1, 0.65f});
}

float Glyph(char ch, Vec2 p, float r) {
  constexpr float w = 0.25f, h = 0.44f;
  const Vec2 a0{-w, h}, a1{w, h}, m0{-w, 0}, m1{w, 0}, d0{-w, -h}, d1{w, -h};
  struct Seg { Vec2 a, b; };
  // Indexed by the letters of the masks, a to g: top, upper right, lower right, bottom, lower
  // left, upper left, middle.
  const Seg segs[7] = {{a0, a1}, {a1, m1}, {m1, d1}, {d0, d1}, {d0, m0}, {m0, a0}, {m0, m1}};
  const char* masks = nullptr;
  switch (ch) {
    case '0': masks = "abcdef"; break;
    case '2': masks = "abged"; break;
    case '3': masks = "abgcd"; break;
    case '4': masks = "fgbc"; break;
    case '5': masks = "afgcd"; break;
    case '6': masks = "afgedc"; break;
    case '7': masks = "abc"; break;
    case '8': masks = "abcdefg"; break;
    case '9': masks = "abcdfg"; break;
    case '1':
      return std::min(sdf::Segment(p, {0.04f, h}, {0.04f, -h}, r), sdf::Segment(p, {0.04f, h}, {-0.14f, h - 0.16f}, r));
    case '+':
      return std::min(sdf::Segment(p, {-w, 0}, {w, 0}, r), sdf::Segment(p, {0, -w}, {0, w}, r));
    case 'x':
      return std::min(sdf::Segment(p, {-w, -w}, {w, w}, r), sdf::Segment(p, {-w, w}, {w, -w}, r));
    // An unsupported character is infinitely far for drawing purposes; in TextShape it still takes
    // up its advance, so it leaves a gap.
    default: return 1e9f;
  }
  float d = 1e9f;
  for (const char* m = masks; *m != 0; ++m) {
    const Seg& s = segs[*m - 'a'];
    d = std::min(d, sdf::Segment(p, s.a, s.b, r));
  }
  return d;
}

Sdf TextShape(const std::string& text, Vec2 center, float height) {
  const float advance = 0.72f * height;
  const float total = advance * static_cast<float>(text.size());
  // Everything is captured by value because the shape outlives this call. For "10" at height 1 the
  // total is 1.44, and the digits centre at -0.36 and 0.36.
  return [text, center, height, advance, total](Vec2 p) {
    float d = 1e9f;
    for (size_t i = 0; i < text.size(); ++i) {
      const Vec2 origin{center.x - total / 2 + advance * (static_cast<float>(i) + 0.5f), center.y};
      d = std::min(d, Glyph(text[i], (p - origin) * (1 / height), 0.1f) * height);
    }
    return d;
  };
}

void Label(SpriteCanvas& c, const std::string& text, Vec2 center, float height, Color fill, Color outline) {
  const Sdf s = TextShape(text, center, height);
  c.Fill([&](Vec2 p) { return s(p - Vec2{0.0f, -0.03f}) - 0.07f * height; }, WithAlpha(kBlack, 0.25f), 0.02f);
  c.Fill([&](Vec2 p) { return s(p) - 0.07f * height; }, outline);
  c.Fill(s, fill);
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound is inclusive so that a trailing slash yields a last empty word, and an empty string
  // yields one empty word. The result therefore has at least one element, which lets callers read
  // the first unchecked.
  while (start <= s.size()) {
    const size_t slash = s.find('/', start);
    const size_t end = slash == std::string::npos ? s.size() : slash;
    out.push_back(s.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

int Number(const std::string& s, int lo, int hi) {
  // Two characters at most also keep stoi from overflowing. Leading zeros pass: "07" is 7.
  if (s.empty() || s.size() > 2) return -1;
  for (char ch : s)
    if (ch < '0' || ch > '9') return -1;
  const int v = std::stoi(s);
  return v >= lo && v <= hi ? v : -1;
}

}  // namespace engine::paint
