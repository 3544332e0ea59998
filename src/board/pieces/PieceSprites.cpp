/*
 * Paints the board's chips, blocks, cells, walls and icons in code, by filling distance shapes on
 * a canvas from back to front. A name reaches a resolver as its slash-separated words, family
 * first; the resolver checks the rest and returns either nothing or a SpriteDesign holding a
 * painter. The painter runs after the resolver has returned, so it captures its arguments by value
 * and relies on them being checked already. Goal designs build on the other families: they look up
 * another sprite by name and draw it on a badge. Register has to run before SpriteSet can find
 * these names.
 */
#include "board/pieces/PieceSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SpritePaint.h"
#include "engine/SpriteSet.h"

namespace {

using namespace engine;
using namespace engine::paint;

// The candies' colours by colour id, in the painting style's named colours.
const std::array<Color, 6>& Palette() {
  // Built once, on the first call, and shared by reference afterwards.
  static const std::array<Color, 6> colours = [] {
    std::array<Color, 6> named{};
    // NamedColor's result is dereferenced without a test, so every entry of ColorNames must be a
    // name it knows, and the list must hold at least the six entries read here.
    for (size_t i = 0; i < named.size(); ++i) named[i] = *NamedColor(PieceSprites::ColorNames()[i]);
    return named;
  }();
  return colours;
}

// The colour id of a colour word or of its digit 0..5; -1 for anything else.
int ColorIndex(std::string_view w) {
  // The position in ColorNames is the id, so "orange" gives 1.
  const std::vector<std::string>& names = PieceSprites::ColorNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (w == names[i]) return static_cast<int>(i);
  // Only a one-character word counts as a digit: "3" gives 3 just as "green" does, while "03" and
  // "6" fall through to -1.
  if (w.size() == 1 && w[0] >= '0' && w[0] <= '5') return w[0] - '0';
  return -1;
}

// The palette as one wheel for the many-coloured pieces; t wraps.
Color Wheel(float t) {
  // Keeps the fraction, for negative input too: -0.25 becomes 0.75.
  t -= std::floor(t);
  const float f = t * 6;
  // For a tiny negative t the line above can round up to exactly 1, which makes f 6; the remainder
  // brings that back to entry 0 instead of reading past the palette.
  const int i = static_cast<int>(f) % 6;
  // Blends a palette entry into its successor: t = 0.25 gives f = 1.5, so half orange and half
  // yellow. The second remainder closes the wheel, as entry 5 runs back into entry 0.
  return Mix(Palette()[static_cast<size_t>(i)], Palette()[static_cast<size_t>((i + 1) % 6)], f - std::floor(f));
}

// Gives each colour id its own silhouette. Distances are negative inside a shape, so subtracting a
// constant grows it and rounds its corners, and adding one shrinks it. The lambdas capture
// nothing, so the returned shape can outlive the call. Id 5 and any value outside 0..4 get the
// hexagon.
Sdf ChipShape(int colour) {
  switch (colour) {
    case 0: return [](Vec2 p) { return sdf::Heart(p - Vec2{0, 0.02f}, 1.22f) - 0.05f; };
    case 1: return [](Vec2 p) { return sdf::Circle(p, 0.8f); };
    case 2: return [](Vec2 p) { return sdf::Star(p - Vec2{0, -0.05f}, 0.84f, 5, 0.62f) - 0.08f; };
    case 3: return [](Vec2 p) { return sdf::Box(p, {0.72f, 0.72f}, 0.26f); };
    case 4: return [](Vec2 p) { return sdf::Teardrop(p - Vec2{0, -0.2f}, 0.63f, 0.1f, 0.86f); };
    default: return [](Vec2 p) { return sdf::Hexagon(sdf::Rotate(p, 90), 0.7f) - 0.1f; };
  }
}

// ---------------------------------------------------------------- chips

void Stripes(SpriteCanvas& c, const Sdf& s, bool horizontal, Color base) {
  // Distance to the nearest of three parallel lines, less the half-width 0.085. The intersection
  // with the chip's shape shrunk by 0.1 keeps the bars clear of its edge, whatever silhouette it
  // has.
  auto bars = [&](Vec2 p) {
    const float v = horizontal ? p.y : p.x;
    float d = 1e9f;
    for (float k : {-0.34f, 0.0f, 0.34f}) d = std::min(d, std::fabs(v - k) - 0.085f);
    return sdf::Intersect(d, s(p) + 0.1f);
  };
  // Sampling at p minus an offset moves the shape by that offset, here a little right and down for
  // a soft shadow. Shadow, dark outline and white bars must be filled in this order, since each
  // fill covers the one before.
  c.Fill([&](Vec2 p) { return bars(p - Vec2{0.02f, -0.035f}); }, Color{0, 0, 0, 0.25f}, 0.01f);
  c.Fill([&](Vec2 p) { return bars(p) - 0.022f; }, WithAlpha(Shade(base, 0.5f), 0.6f));
  c.Fill(bars, [&](Vec2 p) { return Color{1, 1, 1, 0.85f + 0.15f * SmoothStep(-0.6f, 0.6f, p.y)}; });
  // Arrow tips at the ends tell the direction at a glance.
  for (float side : {-1.0f, 1.0f}) {
    // One triangle serves both directions: for vertical stripes x and y are swapped before the
    // test, so the tip at (0.84, 0) lands at (0, 0.84). The tips are not clipped to the chip.
    auto tip = [&](Vec2 p) {
      const Vec2 q = horizontal ? p : Vec2{p.y, p.x};
      const std::vector<Vec2> tri{{0.84f * side, 0}, {0.66f * side, 0.16f}, {0.66f * side, -0.16f}};
      return sdf::Polygon(q, tri) - 0.03f;
    };
    c.Fill([&](Vec2 p) { return tip(p) - 0.04f; }, Color{0.2f, 0.1f, 0.15f, 0.8f});
    c.Fill(tip, kWhite);
  }
}

// Paints a candy in a twisted wrapper: two ears first, then a smaller body over their inner ends.
// It draws the whole chip by itself, so it is not laid over PlainChip. The colour must be 0..5,
// because it indexes the palette unchecked.
void WrappedChip(SpriteCanvas& c, int colour) {
  const Color base = Palette()[static_cast<size_t>(colour)];
  const Color ear = Mix(base, kWhite, 0.3f), outline = Shade(base, 0.42f);
  for (float side : {-1.0f, 1.0f}) {
    // Four corners, not three: the one at 0.8 lies further in than those at 0.88 and cuts a notch
    // into the ear's outer edge. Multiplying x by side mirrors the ear.
    const std::vector<Vec2> tri{{0.3f * side, 0}, {0.88f * side, 0.48f}, {0.8f * side, 0}, {0.88f * side, -0.48f}};
    auto s = [tri](Vec2 p) { return sdf::Polygon(p, tri) - 0.04f; };
    DropShadow(c, s, 0.22f);
    c.Fill([&](Vec2 p) { return s(p) - 0.045f; }, outline);
    // The edges are given high first, so the weight grows as y falls: the ear's own tone at the
    // top, a darker one at the bottom. Many fills below use the same trick for light from above.
    c.Fill(s, [&](Vec2 p) { return Mix(ear, Shade(ear, 0.8f), SmoothStep(0.4f, -0.4f, p.y)); });
    // Two pleats that spread from the candy towards the ear's outer edge, ending at y = 0.352 and
    // -0.352.
    for (float k : {-0.22f, 0.22f})
      c.Fill([&](Vec2 p) { return sdf::Segment(p, {0.45f * side, 0}, {0.82f * side, k * 1.6f}, 0.018f); },
             WithAlpha(outline, 0.45f));
  }
  // Body gets the same 0.74 as the shape, so that its shading matches the reduced size.
  const Sdf body = Scaled(ChipShape(colour), 0.74f);
  Body(c, body, base, 0.74f);
  // The wrapper's film over the candy.
  c.Fill([&](Vec2 p) { return sdf::Ring(body(p) + 0.1f, 0.032f); }, Color{1, 1, 1, 0.9f});
}

// Icing over the top and bright sprinkles on it.
void Sprinkles(SpriteCanvas& c, const Sdf& s) {
  // Keeps what lies above a wavy line and at least 0.1 inside the chip. The line's height swings
  // between 0.01 and 0.19, which makes the drips.
  const Sdf icing = [&](Vec2 p) {
    const float drip = 0.1f + 0.09f * std::sin(p.x * 9.0f + 0.6f);
    return sdf::Intersect(s(p) + 0.1f, drip - p.y);
  };
  c.Fill([&](Vec2 p) { return icing(p - Vec2{0, -0.03f}); }, Color{0, 0, 0, 0.2f}, 0.01f);
  c.Fill(icing, Color{1, 0.97f, 0.95f, 0.96f});
  // Each row is x, y and an angle in degrees. The last two rows lie below the icing's lowest edge,
  // so those sprinkles sit on the bare candy.
  static const std::array<std::array<float, 3>, 9> dots{{{-0.34f, 0.3f, 20},
                                                        {-0.05f, 0.44f, 110},
                                                        {0.26f, 0.36f, 60},
                                                        {-0.18f, 0.18f, 150},
                                                        {0.1f, 0.2f, 30},
                                                        {0.4f, 0.16f, 95},
                                                        {-0.42f, 0.08f, 125},
                                                        {0.0f, -0.25f, 170},
                                                        {-0.28f, -0.38f, 75}}};
  for (size_t i = 0; i < dots.size(); ++i) {
    const Vec2 at{dots[i][0], dots[i][1]};
    // Half of the sprinkle's length, turned to its angle; the segment runs this far to both sides
    // of its centre.
    const Vec2 dir = sdf::Rotate({0.09f, 0}, dots[i][2]);
    // Clipped 0.08 inside the chip, because the silhouettes differ and a fixed position may come
    // close to the edge of a narrow one.
    auto seg = [&](Vec2 p) { return sdf::Intersect(sdf::Segment(p, at - dir, at + dir, 0.045f), s(p) + 0.08f); };
    c.Fill([&](Vec2 p) { return seg(p) - 0.02f; }, Color{0.25f, 0.12f, 0.15f, 0.6f});
    // Neighbouring rows are one palette step apart. The wheel wraps, so the seventh sprinkle has
    // the first one's colour again.
    c.Fill(seg, Wheel(static_cast<float>(i) / 6.0f + 0.08f));
  }
}

// The colour must be 0..5: ChipShape would accept another value, but the palette lookup is
// unchecked.
void PlainChip(SpriteCanvas& c, int colour) { Body(c, ChipShape(colour), Palette()[static_cast<size_t>(colour)]); }

// Adds the mark of a special kind to a chip. A kind that matches no branch leaves the plain chip,
// so ResolveChip has to turn unknown kinds away first. The number is read for the kind "number"
// alone.
void ChipOfKind(SpriteCanvas& c, int colour, const std::string& kind, int number) {
  const Sdf s = ChipShape(colour);
  // The wrapped candy has its own smaller body, so it returns before the full-size chip is
  // painted, which would show behind it.
  if (kind == "bomb") {
    WrappedChip(c, colour);
    return;
  }
  PlainChip(c, colour);
  if (kind == "hbomb" || kind == "vbomb") {
    Stripes(c, s, kind == "hbomb", Palette()[static_cast<size_t>(colour)]);
  } else if (kind == "chameleon") {
    const Sdf curl = [](Vec2 p) { return sdf::Spiral(sdf::Rotate(p - Vec2{0.02f, -0.04f}, 200), 1.6f, 0.42f, 0.06f); };
    // Shadow, outline and white curl, in the same order and with the same offsets in size as the
    // stripes' bars.
    c.Fill([&](Vec2 p) { return curl(p - Vec2{0.02f, -0.03f}); }, Color{0, 0, 0, 0.25f}, 0.01f);
    c.Fill([&](Vec2 p) { return curl(p) - 0.022f; }, WithAlpha(Shade(Palette()[static_cast<size_t>(colour)], 0.5f), 0.6f));
    c.Fill(curl, kWhite);
    c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{-0.2f, 0.28f}, 0.075f); }, Color{0.15f, 0.1f, 0.1f, 0.9f});
  } else if (kind == "plus5") {
    Label(c, "+5", {0, -0.04f}, 0.62f);
  } else if (kind == "candy") {
    Sprinkles(c, s);
  } else if (kind == "number") {
    Label(c, std::to_string(number), {0, -0.04f}, 0.78f);
  }
}

// A ball whose hue runs once round the palette and twists with the distance from the centre, with
// white sparkles on top.
void RainbowChip(SpriteCanvas& c) {
  const Sdf s = [](Vec2 p) { return sdf::Circle(p, 0.8f); };
  DropShadow(c, s);
  c.Fill([&](Vec2 p) { return s(p) - 0.05f; }, Color{0.22f, 0.14f, 0.3f, 1});
  c.Fill(s, [](Vec2 p) {
    const float r = Len(p);
    // The angle becomes a fraction from 0 to 1 round the ball, and r adds up to 0.28 of a turn at
    // the rim (0.8 times 0.35), which bends the colour wedges into a swirl. Where the angle jumps
    // from 1 back to 0 no seam shows, because Wheel wraps.
    const float a = std::atan2(p.y, p.x) / (2 * kPi) + 0.5f + r * 0.35f;
    Color col = Wheel(a);
    // A highlight at the upper left: 45 percent white at its centre, fading to none at a distance
    // of 0.6.
    col = Mix(col, kWhite, 0.45f * (1 - SmoothStep(0.0f, 0.6f, Len(p - Vec2{-0.28f, 0.34f}))));
    return Mix(col, Shade(col, 0.55f), SmoothStep(0.55f, 0.82f, r));
  });
  Gloss(c, s);
  for (const Vec2 at : {Vec2{0.3f, 0.28f}, Vec2{-0.3f, -0.3f}, Vec2{0.28f, -0.34f}}) {
    c.Fill([&](Vec2 p) { return sdf::Star(p - at, 0.13f, 4, 0.9f); }, Color{1, 1, 1, 0.9f});
  }
}

// Paints a tied sack with a star. The variant picks one of three sack colours.
void BringDownChip(SpriteCanvas& c, int variant) {
  static const std::array<Color, 3> sacks{{{0.82f, 0.6f, 0.34f, 1}, {0.9f, 0.48f, 0.6f, 1}, {0.45f, 0.62f, 0.88f, 1}}};
  // The remainder folds large variants onto the three colours, so 4 gives the second. The variant
  // must not be negative, since a negative remainder would become a huge index; ResolveChip lets
  // through 0 to 99.
  const Color base = sacks[static_cast<size_t>(variant % 3)];
  // Belly, neck and the open frill above the tie are joined into one shape, so that Body shades
  // and outlines them as a single sack.
  const Sdf bag = [](Vec2 p) {
    const float belly = sdf::Circle(p - Vec2{0, -0.22f}, 0.6f);
    const float neck = sdf::Box(p - Vec2{0, 0.36f}, {0.17f, 0.16f}, 0.05f);
    const std::vector<Vec2> frill{{0, 0.42f}, {-0.36f, 0.8f}, {0.36f, 0.8f}};
    return sdf::Union(sdf::Union(belly, neck), sdf::Polygon(p, frill) - 0.05f);
  };
  Body(c, bag, base);
  // A dark band with a thinner golden one on it; together they read as a cord with an outline,
  // tied round the neck.
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.34f}, {0.26f, 0.065f}, 0.05f); }, Color{0.55f, 0.3f, 0.12f, 1});
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.355f}, {0.24f, 0.03f}, 0.02f); }, Color{0.95f, 0.75f, 0.3f, 1});
  const Sdf star = [](Vec2 p) { return sdf::Star(p - Vec2{0, -0.24f}, 0.27f, 5, 0.6f) - 0.03f; };
  c.Fill([&](Vec2 p) { return star(p) - 0.04f; }, Color{0.6f, 0.35f, 0.05f, 1});
  c.Fill(star, [](Vec2 p) { return Mix(Color{1, 0.95f, 0.5f, 1}, Color{1, 0.72f, 0.1f, 1}, SmoothStep(0.0f, -0.45f, p.y)); });
}

// A sandwich biscuit seen slightly from above: the cream disc is painted first, the cookie over
// it.
void CrackerChip(SpriteCanvas& c) {
  // The cream sits 0.12 lower than the cookie and is a little larger. Its bottom edge is at -0.86
  // against -0.72, so a band of cream shows below the cookie, while the top is covered.
  const Sdf cream = [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.08f}, 0.78f); };
  const Sdf cookie = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.04f}, 0.76f); };
  DropShadow(c, cream);
  c.Fill([&](Vec2 p) { return cream(p) - 0.045f; }, Color{0.2f, 0.12f, 0.08f, 1});
  c.Fill(cream, Color{1, 0.97f, 0.9f, 1});
  c.Fill([&](Vec2 p) { return cookie(p) - 0.04f; }, Color{0.16f, 0.09f, 0.06f, 1});
  c.Fill(cookie, [](Vec2 p) {
    const float r = Len(p - Vec2{-0.25f, 0.35f});
    return Mix(Color{0.46f, 0.3f, 0.22f, 1}, Color{0.25f, 0.15f, 0.1f, 1}, SmoothStep(0.0f, 1.1f, r));
  });
  const Vec2 o{0, 0.04f};
  c.Fill([&](Vec2 p) { return sdf::Ring(sdf::Circle(p - o, 0.56f), 0.03f); }, Color{0.55f, 0.38f, 0.28f, 1});
  // Eight dots, 45 degrees apart, on a circle of radius 0.36 inside the embossed ring.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    const Vec2 at = o + Vec2{std::cos(a) * 0.36f, std::sin(a) * 0.36f};
    c.Fill([&](Vec2 p) { return sdf::Circle(p - at, 0.065f); }, Color{0.55f, 0.38f, 0.28f, 1});
  }
  c.Fill([&](Vec2 p) { return sdf::Star(p - o, 0.17f, 4, 0.5f); }, Color{0.55f, 0.38f, 0.28f, 1});
  Gloss(c, cookie, 0.5f);
}

// A round mint with pink and white bands that curl outwards.
void PeppermintChip(SpriteCanvas& c) {
  const Sdf s = [](Vec2 p) { return sdf::Circle(p, 0.78f); };
  DropShadow(c, s);
  c.Fill([&](Vec2 p) { return s(p) - 0.05f; }, Color{0.6f, 0.08f, 0.25f, 1});
  c.Fill(s, [](Vec2 p) {
    const float r = Len(p);
    // Adding r times 2.4 turns the bands further the farther out they are, which makes the spiral.
    const float a = std::atan2(p.y, p.x) + r * 2.4f;
    // Five pink and five white bands. The factor must stay a whole number: a full turn then shifts
    // the sine by whole periods and the bands meet without a seam. The narrow smooth step keeps
    // the stripe edges soft.
    const float band = SmoothStep(-0.25f, 0.25f, std::sin(a * 5));
    Color col = Mix(Color{1, 0.98f, 0.98f, 1}, Color{0.98f, 0.22f, 0.5f, 1}, band);
    return Mix(col, Shade(col, 0.7f), SmoothStep(0.5f, 0.8f, r));
  });
  // Covers the centre, where the bands would shrink to a point.
  c.Fill([&](Vec2 p) { return sdf::Circle(p, 0.16f); }, Color{1, 0.98f, 0.98f, 1});
  Gloss(c, s);
}

// ---------------------------------------------------------------- cells and walls

void Cell(SpriteCanvas& c, Color col) {
  const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.97f, 0.97f}, 0.16f); };
  c.Fill(s, [col](Vec2 p) { return Mix(Mix(col, kWhite, 0.15f), col, SmoothStep(0.9f, -0.9f, p.y)); });
  // A faint bright line just inside the tile's edge.
  c.Fill([&](Vec2 p) { return sdf::Ring(s(p) + 0.035f, 0.025f); }, Color{1, 1, 1, 0.25f});
}

// A see-through jelly laid over a cell. Two or more layers give a deeper and less transparent
// pink, and also an inner ring, so the two states differ by more than their tint.
void Jelly(SpriteCanvas& c, int layers) {
  const Color base = layers >= 2 ? Color{0.86f, 0.2f, 0.56f, 0.72f} : Color{1, 0.45f, 0.72f, 0.55f};
  const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.92f, 0.92f}, 0.24f); };
  // The rim is filled before the jelly; as the jelly is translucent, the inner half of the rim
  // still shows through it.
  c.Fill([&](Vec2 p) { return sdf::Ring(s(p), 0.04f); }, Shade(WithAlpha(base, 0.9f), 0.75f));
  c.Fill(s, base);
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{-0.2f, 0.62f}, {0.45f, 0.09f}, 0.09f); }, Color{1, 1, 1, 0.55f});
  c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0.52f, 0.62f}, 0.08f); }, Color{1, 1, 1, 0.5f});
  if (layers >= 2)
    c.Fill([&](Vec2 p) { return sdf::Ring(s(p) + 0.2f, 0.03f); }, Color{1, 0.8f, 0.92f, 0.7f});
}

void Milk(SpriteCanvas& c) {
  const Sdf s = [](Vec2 p) {
    // The milk's surface is a wave between y = 0.54 and 0.70. Whatever lies above it stays
    // unpainted.
    const float wave = 0.62f + 0.08f * std::sin(p.x * 5.5f);
    return sdf::Intersect(sdf::Box(p, {0.96f, 0.96f}, 0.16f), p.y - wave);
  };
  c.Fill(s, [](Vec2 p) { return Mix(Color{1, 1, 0.97f, 0.95f}, Color{0.92f, 0.9f, 0.84f, 0.95f}, SmoothStep(0.6f, -0.9f, p.y)); });
  c.Fill([](Vec2 p) { return sdf::Ellipse(p - Vec2{-0.35f, 0.38f}, {0.22f, 0.08f}); }, Color{1, 1, 1, 0.8f});
}

// Paints a wooden plank that fills a long, narrow canvas; ResolveWall supplies the proportions
// that go with the flag.
void Wall(SpriteCanvas& c, bool horizontal) {
  const Vec2 e = c.Extent();
  // Sizes come from the canvas because it is not square. The margin of 0.12 leaves room for the
  // outline below, which grows the plank by 0.1 and so ends 0.02 from the edge.
  const Sdf s = [e](Vec2 p) { return sdf::Box(p, {e.x - 0.12f, e.y - 0.12f}, std::min(e.x, e.y) * 0.55f); };
  c.Fill([&](Vec2 p) { return s(p) - 0.1f; }, Color{0.32f, 0.17f, 0.08f, 1});
  c.Fill(s, [horizontal](Vec2 p) {
    // Swapping the axes lets one grain formula run lengthwise on both planks.
    const float along = horizontal ? p.x : p.y, across = horizontal ? p.y : p.x;
    const float grain = 0.5f + 0.5f * std::sin(along * 2.3f + std::sin(along * 0.7f) * 2 + across * 6);
    const Color wood = Mix(Color{0.78f, 0.5f, 0.26f, 1}, Color{0.66f, 0.4f, 0.2f, 1}, grain * 0.6f);
    // The light falls on the top edge of a lying plank and on the left edge of a standing one.
    return Mix(Mix(wood, kWhite, 0.2f), wood, SmoothStep(0.6f, -0.2f, horizontal ? p.y : -p.x));
  });
}

// ---------------------------------------------------------------- blocks

void Pips(SpriteCanvas& c, int n, Color fill = kWhite) {
  // A centred row of dots near the bottom edge, showing how many hits or levels are left. Dots are
  // 0.26 apart: three stand at -0.26, 0 and 0.26, two at -0.13 and 0.13. A count of zero or less
  // paints nothing.
  for (int i = 0; i < n; ++i) {
    const Vec2 at{(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 0.26f, -0.7f};
    c.Fill([&](Vec2 p) { return sdf::Circle(p - at, 0.1f); }, Color{0.2f, 0.1f, 0.05f, 0.85f});
    c.Fill([&](Vec2 p) { return sdf::Circle(p - at, 0.065f); }, fill);
  }
}

// A chocolate lattice with a golden lock. The gaps between the bars stay unpainted, so a piece
// drawn underneath remains visible.
void Jail(SpriteCanvas& c) {
  const Color choc{0.42f, 0.22f, 0.1f, 1}, edge{0.24f, 0.12f, 0.05f, 1};
  const Sdf frame = [](Vec2 p) { return sdf::Ring(sdf::Box(p, {0.86f, 0.86f}, 0.18f), 0.085f); };
  const Sdf bars = [](Vec2 p) {
    float d = 1e9f;
    for (float x : {-0.42f, 0.0f, 0.42f}) d = std::min(d, sdf::Box(p - Vec2{x, 0}, {0.055f, 0.86f}, 0.03f));
    return std::min(d, sdf::Box(p, {0.86f, 0.055f}, 0.03f));
  };
  // Frame and bars are merged before painting; filled one by one, each outline would cut across
  // the bars painted earlier.
  const Sdf all = [&](Vec2 p) { return std::min(frame(p), bars(p)); };
  DropShadow(c, all, 0.3f);
  c.Fill([&](Vec2 p) { return all(p) - 0.035f; }, edge);
  c.Fill(all, [choc](Vec2 p) { return Mix(Mix(choc, kWhite, 0.25f), choc, SmoothStep(0.9f, -0.9f, p.y + p.x * 0.3f)); });
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0}, {0.16f, 0.16f}, 0.05f); }, Color{0.85f, 0.68f, 0.2f, 1});
  c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.03f}, 0.045f); }, Color{0.3f, 0.18f, 0.05f, 1});
}

// A biscuit block that looks weaker as its hits run out: lighter tone, fewer pips, more cracks.
void Crunky(SpriteCanvas& c, int hits) {
  static const std::array<Color, 3> tones{{{0.98f, 0.84f, 0.55f, 1}, {0.93f, 0.7f, 0.36f, 1}, {0.8f, 0.52f, 0.24f, 1}}};
  // The clamp keeps the index in 0..2: one hit gives the lightest tone, three the darkest.
  const Color base = tones[static_cast<size_t>(std::clamp(hits, 1, 3) - 1)];
  const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.84f, 0.84f}, 0.2f); };
  Body(c, s, base);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      const Vec2 at{static_cast<float>(x) * 0.42f, static_cast<float>(y) * 0.42f + 0.08f};
      c.Fill([&](Vec2 p) { return sdf::Circle(p - at, 0.06f); }, Shade(base, 0.6f));
    }
  // The cracks add up: none at three hits, the left one at two, both at one.
  if (hits <= 2)
    c.Fill([](Vec2 p) { return std::min(sdf::Segment(p, {-0.84f, 0.3f}, {-0.2f, 0.05f}, 0.025f),
                                        sdf::Segment(p, {-0.2f, 0.05f}, {0.1f, 0.5f}, 0.025f)); },
           Color{0.35f, 0.2f, 0.08f, 0.85f});
  if (hits <= 1)
    c.Fill([](Vec2 p) { return std::min(sdf::Segment(p, {0.84f, -0.1f}, {0.3f, -0.3f}, 0.025f),
                                        sdf::Segment(p, {0.3f, -0.3f}, {0.35f, -0.84f}, 0.025f)); },
           Color{0.35f, 0.2f, 0.08f, 0.85f});
  Pips(c, std::clamp(hits, 1, 3));
}

// A bird facing right, shared by two blocks that differ in body colour and in what is on the head.
void Bird(SpriteCanvas& c, Color body, bool hat) {
  const Sdf s = [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.12f}, 0.62f); };
  Body(c, s, body);
  c.Fill([](Vec2 p) { return sdf::Ellipse(p - Vec2{0.05f, -0.38f}, {0.36f, 0.26f}); }, WithAlpha(Mix(body, kWhite, 0.45f), 0.9f));
  const std::vector<Vec2> beak{{0.5f, 0.02f}, {0.9f, -0.1f}, {0.5f, -0.22f}};
  // The same beak is filled twice, grown by 0.05 and then by 0.02, which leaves a dark rim 0.03
  // wide.
  c.Fill([&](Vec2 p) { return sdf::Polygon(p, beak) - 0.05f; }, Color{0.55f, 0.3f, 0.02f, 1});
  c.Fill([&](Vec2 p) { return sdf::Polygon(p, beak) - 0.02f; }, Color{1, 0.65f, 0.1f, 1});
  c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0.22f, 0.12f}, 0.17f); }, kWhite);
  c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0.27f, 0.1f}, 0.08f); }, kBlack);
  c.Fill([](Vec2 p) { return sdf::Ellipse(sdf::Rotate(p - Vec2{-0.35f, -0.15f}, -30), {0.3f, 0.16f}); }, Shade(body, 0.6f));
  if (hat) {
    const std::vector<Vec2> cone{{-0.3f, 0.42f}, {0.3f, 0.42f}, {0.05f, 0.98f}};
    c.Fill([&](Vec2 p) { return sdf::Polygon(p, cone) - 0.03f; }, Color{0.2f, 0.08f, 0.3f, 1});
    c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.42f}, {0.46f, 0.06f}, 0.05f); }, Color{0.2f, 0.08f, 0.3f, 1});
    c.Fill([](Vec2 p) { return sdf::Star(p - Vec2{0.04f, 0.64f}, 0.11f, 5, 0.6f); }, Color{1, 0.85f, 0.2f, 1});
  } else {
    // Two feathers that lean left, in place of the hat.
    for (float x : {-0.1f, 0.08f})
      c.Fill([&](Vec2 p) { return sdf::Segment(p, {x, 0.45f}, {x - 0.08f, 0.72f}, 0.05f); }, body);
  }
}

// The painter for the block of this name, a free function in the unnamed namespace; it does not
// use the class PastryBag.
void PastryBag(SpriteCanvas& c) {
  const std::vector<Vec2> cone{{-0.62f, 0.45f}, {0.62f, 0.45f}, {0.08f, -0.62f}, {-0.08f, -0.62f}};
  const Sdf bag = [cone](Vec2 p) { return sdf::Polygon(p, cone) - 0.06f; };
  Body(c, bag, Color{0.85f, 0.92f, 1, 1});
  // Creases that fan out from the nozzle: the outer ones run from x = 0.48 at the top to 0.06 near
  // the tip. The intersection cuts off what would stick out of the bag.
  for (float x : {-0.3f, 0.0f, 0.3f})
    c.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Segment(p, {x * 1.6f, 0.45f}, {x * 0.2f, -0.5f}, 0.02f), bag(p)); },
           Color{0.55f, 0.7f, 0.9f, 0.8f});
  const Sdf cream = [](Vec2 p) {
    float d = sdf::Circle(p - Vec2{0, 0.58f}, 0.3f);
    for (float x : {-0.36f, 0.36f}) d = sdf::Union(d, sdf::Circle(p - Vec2{x, 0.5f}, 0.24f));
    return d;
  };
  // Painted after the bag, so the cream covers its upper edge.
  Body(c, cream, Color{1, 0.55f, 0.72f, 1}, 1, {}, false);
  const std::vector<Vec2> tip{{-0.12f, -0.56f}, {0.12f, -0.56f}, {0.04f, -0.86f}, {-0.04f, -0.86f}};
  c.Fill([&](Vec2 p) { return sdf::Polygon(p, tip) - 0.02f; }, Color{0.7f, 0.72f, 0.78f, 1});
}

// Paints the big slime, or its child: the same blob at 0.72 of the size, lighter, slightly
// see-through and without a face.
void Slime(SpriteCanvas& c, bool child) {
  const Color g = child ? Color{0.55f, 0.9f, 0.3f, 0.8f} : Color{0.35f, 0.82f, 0.2f, 1};
  const Sdf blob = [child](Vec2 p) {
    // Offsets and sizes are all multiplied by k, so the child keeps the big one's proportions and
    // shrinks towards the centre of the sprite.
    const float k = child ? 0.72f : 1;
    float d = sdf::Circle(p - Vec2{0, -0.2f} * k, 0.62f * k);
    d = sdf::Union(d, sdf::Box(p - Vec2{0, -0.6f} * k, {0.78f * k, 0.2f * k}, 0.18f * k));
    return d;
  };
  Body(c, blob, g);
  if (!child) {
    for (float x : {-0.22f, 0.22f}) {
      c.Fill([&](Vec2 p) { return sdf::Circle(p - Vec2{x, 0.05f}, 0.15f); }, kWhite);
      c.Fill([&](Vec2 p) { return sdf::Circle(p - Vec2{x + 0.03f, 0.02f}, 0.07f); }, kBlack);
    }
    c.Fill([](Vec2 p) { return sdf::Segment(p, {-0.15f, -0.3f}, {0.15f, -0.3f}, 0.04f); }, Color{0.1f, 0.35f, 0.05f, 1});
  }
}

// A block of soil, darker the more hits it needs, with an optional thing buried in it. An empty
// extra leaves bare soil. The extras handled here and the set in ResolveBlock have to stay in
// step.
void Dig(SpriteCanvas& c, int hits, const std::string& extra, int treasure) {
  static const std::array<Color, 3> soils{{{0.72f, 0.5f, 0.3f, 1}, {0.58f, 0.38f, 0.22f, 1}, {0.44f, 0.27f, 0.15f, 1}}};
  const Color base = soils[static_cast<size_t>(std::clamp(hits, 1, 3) - 1)];
  const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.94f, 0.94f}, 0.14f); };
  c.Fill([&](Vec2 p) { return s(p) - 0.03f; }, Shade(base, 0.55f));
  c.Fill(s, [base](Vec2 p) {
    // A product of sines serves as noise between -1 and 1, and the next line maps it to a weight
    // of 0 to 1. It depends on the position alone, so the soil looks the same each time it is
    // painted.
    const float n = std::sin(p.x * 9.1f + std::sin(p.y * 7.3f) * 2) * std::sin(p.y * 8.7f + p.x * 3);
    return Mix(Mix(base, kWhite, 0.12f), Shade(base, 0.85f), 0.5f + 0.5f * n);
  });
  for (const Vec2 at : {Vec2{-0.55f, 0.55f}, Vec2{0.6f, 0.3f}, Vec2{-0.4f, -0.5f}, Vec2{0.45f, -0.55f}})
    c.Fill([&](Vec2 p) { return sdf::Ellipse(p - at, {0.14f, 0.09f}); }, Mix(base, Color{0.75f, 0.72f, 0.7f, 1}, 0.6f));
  if (extra == "collect") {
    // The red heart of colour 0, shrunk and moved up by 0.08 to leave room for the pips; Body gets
    // the same scale and centre.
    const Sdf k = Scaled(ChipShape(0), 0.42f, {0, 0.08f});
    Body(c, k, Palette()[0], 0.42f, {0, 0.08f});
  } else if (extra == "bomb") {
    const Sdf b = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.02f}, 0.34f); };
    Body(c, b, Color{0.25f, 0.25f, 0.32f, 1}, 0.45f);
    c.Fill([](Vec2 p) { return sdf::Segment(p, {0.15f, 0.3f}, {0.32f, 0.5f}, 0.04f); }, Color{0.9f, 0.75f, 0.4f, 1});
    c.Fill([](Vec2 p) { return sdf::Star(p - Vec2{0.34f, 0.52f}, 0.14f, 5, 0.7f); }, Color{1, 0.7f, 0.1f, 1});
  } else if (extra == "move") {
    Label(c, "+5", {0, 0.06f}, 0.56f, Color{1, 0.9f, 0.3f, 1});
  } else if (extra == "line") {
    const std::vector<Vec2> arrow{{0, 0.62f}, {0.26f, 0.3f}, {0.1f, 0.3f}, {0.1f, -0.3f}, {0.26f, -0.3f},
                                  {0, -0.62f}, {-0.26f, -0.3f}, {-0.1f, -0.3f}, {-0.1f, 0.3f}, {-0.26f, 0.3f}};
    c.Fill([&](Vec2 p) { return sdf::Polygon(p, arrow) - 0.06f; }, Color{0.2f, 0.1f, 0.05f, 0.8f});
    c.Fill([&](Vec2 p) { return sdf::Polygon(p, arrow) - 0.02f; }, Color{1, 0.9f, 0.4f, 1});
  } else if (extra == "treasure") {
    // Spreads the three treasures over the palette: 1 gives entry 0 (red), 2 gives 8 % 6 = 2
    // (yellow), 3 gives 10 % 6 = 4 (blue).
    const Color gem = Palette()[static_cast<size_t>((treasure * 2 + 4) % 6)];
    Body(c, [](Vec2 p) { return sdf::Rhombus(p - Vec2{0, 0.06f}, {0.3f, 0.4f}); }, gem, 0.45f);
  }
  // Painted last, so the count of hits stays readable over the extra.
  Pips(c, std::clamp(hits, 1, 3));
}

void NumberChocolate(SpriteCanvas& c, int n) {
  const Color choc{0.5f, 0.28f, 0.14f, 1};
  const Sdf s = [](Vec2 p) { return sdf::Box(p, {0.86f, 0.86f}, 0.14f); };
  Body(c, s, choc);
  // Two upright and two level grooves at 0.43 from the centre divide the bar into nine fields.
  // They stop 0.1 short of its edge.
  for (float x : {-0.43f, 0.43f})
    c.Fill([&](Vec2 p) { return sdf::Intersect(std::fabs(p.x - x) - 0.025f, s(p) + 0.1f); }, Shade(choc, 0.65f));
  for (float y : {-0.43f, 0.43f})
    c.Fill([&](Vec2 p) { return sdf::Intersect(std::fabs(p.y - y) - 0.025f, s(p) + 0.1f); }, Shade(choc, 0.65f));
  // A darker disc about the size of the middle field sets the number off from the chocolate.
  c.Fill([](Vec2 p) { return sdf::Circle(p, 0.42f); }, WithAlpha(Shade(choc, 0.7f), 0.9f));
  Label(c, std::to_string(n), {0, 0}, 0.62f, Color{1, 0.93f, 0.78f, 1}, Color{0.25f, 0.12f, 0.05f, 1});
}

// A cup in the drink's colour. The level shows as pips, in the same colour, and is held to 1..3;
// the colour must be a valid id.
void Drink(SpriteCanvas& c, int colour, int level) {
  const Color col = Palette()[static_cast<size_t>(colour)];
  const std::vector<Vec2> cup{{-0.5f, 0.42f}, {0.5f, 0.42f}, {0.36f, -0.84f}, {-0.36f, -0.84f}};
  const Sdf s = [cup](Vec2 p) { return sdf::Polygon(p, cup) - 0.05f; };
  // The straw goes first, so that the cup and its lid hide its lower end.
  c.Fill([](Vec2 p) { return sdf::Segment(p, {0.1f, 0.4f}, {0.3f, 0.92f}, 0.055f); }, Color{1, 0.35f, 0.45f, 1});
  Body(c, s, col);
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.47f}, {0.6f, 0.1f}, 0.08f); }, Color{0.95f, 0.95f, 1, 1});
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, -0.2f}, {0.4f, 0.12f}, 0.06f); }, Color{1, 1, 1, 0.85f});
  Pips(c, std::clamp(level, 1, 3), col);
}

void MilkCarton(SpriteCanvas& c) {
  const std::vector<Vec2> box{{-0.5f, 0.3f}, {0, 0.8f}, {0.5f, 0.3f}, {0.5f, -0.85f}, {-0.5f, -0.85f}};
  Body(c, [box](Vec2 p) { return sdf::Polygon(p, box) - 0.04f; }, Color{0.96f, 0.97f, 1, 1});
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, -0.25f}, {0.5f, 0.22f}, 0); }, Color{0.3f, 0.55f, 0.95f, 1});
  c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.25f}, 0.12f); }, kWhite);
}

void Pocket(SpriteCanvas& c) {
  c.Fill([](Vec2 p) { return sdf::Circle(p, 0.84f); }, Color{0.5f, 0.32f, 0.18f, 1});
  c.Fill([](Vec2 p) { return sdf::Circle(p, 0.72f); }, [](Vec2 p) {
    // The weight falls with the distance from a point a little off centre, so the hole is lightest
    // there and darkens towards its rim.
    return Mix(Color{0.06f, 0.05f, 0.08f, 1}, Color{0.2f, 0.18f, 0.25f, 1}, SmoothStep(0.7f, -0.2f, Len(p - Vec2{0.1f, -0.15f})));
  });
}

void Factory(SpriteCanvas& c, int colour) {
  // A negative colour means a factory without one, and its round window is painted in a default
  // pink.
  const Color tint = colour >= 0 ? Palette()[static_cast<size_t>(colour)] : Color{0.95f, 0.45f, 0.65f, 1};
  Body(c, [](Vec2 p) { return sdf::Box(p - Vec2{0, -0.15f}, {0.8f, 0.62f}, 0.16f); }, Color{0.7f, 0.74f, 0.82f, 1});
  c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0.42f, 0.58f}, {0.15f, 0.26f}, 0.06f); }, Color{0.45f, 0.48f, 0.55f, 1});
  Body(c, [](Vec2 p) { return sdf::Circle(p - Vec2{-0.15f, -0.12f}, 0.36f); }, tint, 0.45f, {-0.15f, -0.12f}, false);
}

void Rescue(SpriteCanvas& c) {
  // Head, torso and four limbs are joined into one shape, so no outline runs between the parts.
  const Sdf man = [](Vec2 p) {
    float d = sdf::Circle(p - Vec2{0, 0.5f}, 0.3f);
    d = sdf::Union(d, sdf::Box(p - Vec2{0, -0.02f}, {0.3f, 0.34f}, 0.2f));
    d = sdf::Union(d, sdf::Segment(p, {-0.28f, 0.12f}, {-0.66f, -0.06f}, 0.14f));
    d = sdf::Union(d, sdf::Segment(p, {0.28f, 0.12f}, {0.66f, -0.06f}, 0.14f));
    d = sdf::Union(d, sdf::Segment(p, {-0.16f, -0.3f}, {-0.34f, -0.74f}, 0.15f));
    return sdf::Union(d, sdf::Segment(p, {0.16f, -0.3f}, {0.34f, -0.74f}, 0.15f));
  };
  Body(c, man, Color{0.78f, 0.48f, 0.22f, 1});
  for (float x : {-0.11f, 0.11f}) c.Fill([&](Vec2 p) { return sdf::Circle(p - Vec2{x, 0.55f}, 0.05f); }, Color{0.2f, 0.1f, 0.05f, 1});
  // A smile: of a small ring inside the head, just the arc below y = 0.45 is kept.
  c.Fill([](Vec2 p) { return sdf::Intersect(sdf::Ring(sdf::Circle(p - Vec2{0, 0.5f}, 0.14f), 0.025f), p.y - 0.45f); }, kWhite);
  for (float y : {0.12f, -0.1f}) c.Fill([&](Vec2 p) { return sdf::Circle(p - Vec2{0, y}, 0.06f); }, Color{1, 0.3f, 0.4f, 1});
}

void FruitsBox(SpriteCanvas& c) {
  Body(c, [](Vec2 p) { return sdf::Box(p, {0.84f, 0.7f}, 0.1f); }, Color{0.78f, 0.55f, 0.3f, 1});
  for (float y : {-0.25f, 0.25f})
    c.Fill([&](Vec2 p) { return sdf::Box(p - Vec2{0, y}, {0.84f, 0.03f}, 0); }, Color{0.45f, 0.28f, 0.12f, 1});
  // A diagonal brace over the two slats.
  c.Fill([](Vec2 p) { return sdf::Segment(p, {-0.7f, -0.55f}, {0.7f, 0.55f}, 0.05f); }, Color{0.55f, 0.35f, 0.16f, 1});
}

void Yarn(SpriteCanvas& c, Color col) {
  const Sdf s = [](Vec2 p) { return sdf::Circle(p, 0.72f); };
  Body(c, s, col);
  // Four threads, each an arc of a large off-centre circle, turned by 0, 45, 90 and 135 degrees
  // and clipped just inside the ball.
  for (int i = 0; i < 4; ++i)
    c.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Ring(sdf::Circle(sdf::Rotate(p, static_cast<float>(i) * 45) - Vec2{0.5f, 0}, 0.7f), 0.025f), s(p) + 0.05f); },
           WithAlpha(Shade(col, 0.6f), 0.8f));
}

void Ribbon(SpriteCanvas& c) {
  const Color r{0.95f, 0.25f, 0.4f, 1};
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<Vec2> loop{{0, 0}, {0.85f * side, 0.45f}, {0.85f * side, -0.45f}};
    Body(c, [loop](Vec2 p) { return sdf::Polygon(p, loop) - 0.08f; }, r, 1, {}, side < 0);
  }
  // The knot is painted last and hides the point where the two loops meet.
  Body(c, [](Vec2 p) { return sdf::Circle(p, 0.2f); }, Shade(r, 0.85f), 0.3f, {}, false);
}

// Crystals over a cell; two layers add a second, denser cluster behind.
void RockCandy(SpriteCanvas& c, int layers) {
  const Color ice{0.6f, 0.85f, 1, 0.7f};
  // The rear crystals have to be painted before the front ones, and in a darker tone, to look as
  // if they stood behind. Each row holds x, y, size and a turn in degrees.
  if (layers >= 2)
    for (const auto& g : {std::array<float, 4>{-0.5f, 0.45f, 0.28f, -20}, std::array<float, 4>{0.5f, 0.5f, 0.3f, 25}}) {
      const Vec2 at{g[0], g[1]};
      // Shifting by the centre before turning makes the crystal spin in place. Its half-width is
      // 0.75 and its half-height 1.2 times the size: a size of 0.4 gives 0.3 by 0.48.
      Body(c, [&](Vec2 p) { return sdf::Rhombus(sdf::Rotate(p - at, g[3]), {g[2] * 0.75f, g[2] * 1.2f}); },
           Shade(ice, 0.85f), 0.5f, at, false);
    }
  for (const auto& g : {std::array<float, 4>{-0.3f, -0.1f, 0.34f, 15}, std::array<float, 4>{0.3f, 0.05f, 0.4f, -10},
                        std::array<float, 4>{0, -0.45f, 0.3f, 40}}) {
    const Vec2 at{g[0], g[1]};
    Body(c, [&](Vec2 p) { return sdf::Rhombus(sdf::Rotate(p - at, g[3]), {g[2] * 0.75f, g[2] * 1.2f}); }, ice, 0.5f, at, false);
  }
}

void Weed(SpriteCanvas& c) {
  // Three blades that share a root at (0, -0.6): the point is moved to the root, turned, and then
  // shifted along the blade, so the blades fan out from there.
  for (float a : {-35.0f, 0.0f, 35.0f})
    Body(c, [a](Vec2 p) { return sdf::Ellipse(sdf::Rotate(p - Vec2{0, -0.6f}, a) - Vec2{0, 0.5f}, {0.18f, 0.55f}); },
         Color{0.3f, 0.7f, 0.25f, 1}, 0.6f);
}

void Mouse(SpriteCanvas& c) {
  const Color grey{0.7f, 0.7f, 0.76f, 1};
  // The ears come first, so that the head covers their lower parts.
  for (float x : {-0.42f, 0.42f}) Body(c, [x](Vec2 p) { return sdf::Circle(p - Vec2{x, 0.45f}, 0.26f); }, grey, 0.4f, {x, 0.45f});
  Body(c, [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.1f}, 0.58f); }, grey);
  for (float x : {-0.2f, 0.2f}) c.Fill([&](Vec2 p) { return sdf::Circle(p - Vec2{x, 0.0f}, 0.07f); }, kBlack);
  c.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.22f}, 0.09f); }, Color{1, 0.5f, 0.6f, 1});
}

// ---------------------------------------------------------------- icons

void Coin(SpriteCanvas& c) {
  const Sdf s = [](Vec2 p) { return sdf::Circle(p, 0.8f); };
  Body(c, s, Color{1, 0.78f, 0.15f, 1});
  c.Fill([](Vec2 p) { return sdf::Ring(sdf::Circle(p, 0.58f), 0.04f); }, Color{0.85f, 0.55f, 0.05f, 1});
  c.Fill([](Vec2 p) { return sdf::Star(p, 0.34f, 5, 0.6f); }, Color{0.9f, 0.6f, 0.05f, 1});
}

// Paints one icon by name. A name without a branch paints nothing, so ResolveIcon's set must list
// the names handled here and no others. The variant matters for the star alone, where "empty"
// turns it grey.
void Icon(SpriteCanvas& c, const std::string& which, const std::string& variant) {
  if (which == "star") {
    const bool empty = variant == "empty";
    Body(c, [](Vec2 p) { return sdf::Star(p - Vec2{0, -0.05f}, 0.88f, 5, 0.6f) - 0.06f; },
         empty ? Color{0.55f, 0.55f, 0.62f, 1} : Color{1, 0.8f, 0.15f, 1});
  } else if (which == "heart") {
    Body(c, [](Vec2 p) { return sdf::Heart(p, 1.25f) - 0.04f; }, Color{0.95f, 0.2f, 0.3f, 1});
  } else if (which == "coin") {
    Coin(c);
  } else if (which == "lock") {
    // Adding 1 below y = 0.1 pushes that part out of the shape and leaves an open shackle. The
    // lock's body, painted next, reaches up to 0.16 and hides the cut.
    c.Fill([](Vec2 p) { return sdf::Ring(sdf::Box(p - Vec2{0, 0.3f}, {0.32f, 0.4f}, 0.32f), 0.09f) + (p.y < 0.1f ? 1.0f : 0.0f); },
           Color{0.6f, 0.62f, 0.68f, 1});
    Body(c, [](Vec2 p) { return sdf::Box(p - Vec2{0, -0.3f}, {0.62f, 0.46f}, 0.14f); }, Color{1, 0.75f, 0.2f, 1});
    c.Fill([](Vec2 p) { return std::min(sdf::Circle(p - Vec2{0, -0.22f}, 0.1f), sdf::Box(p - Vec2{0, -0.4f}, {0.04f, 0.14f}, 0.03f)); },
           Color{0.45f, 0.3f, 0.05f, 1});
  } else if (which == "check") {
    const Sdf s = [](Vec2 p) { return std::min(sdf::Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.45f}, 0.14f),
                                               sdf::Segment(p, {-0.18f, -0.45f}, {0.65f, 0.55f}, 0.14f)); };
    Body(c, s, Color{0.3f, 0.8f, 0.3f, 1});
  } else if (which == "cross") {
    // Glyph works in its own, smaller units: the point is divided by 1.9 and the resulting
    // distance multiplied by 1.9, which restores sprite units. Without the second step outline and
    // shading would come out at the wrong width.
    Body(c, [](Vec2 p) { return Glyph('x', p * (1 / 1.9f), 0.07f) * 1.9f; }, Color{0.95f, 0.25f, 0.25f, 1});
  } else if (which == "plus") {
    Body(c, [](Vec2 p) { return Glyph('+', p * (1 / 2.2f), 0.065f) * 2.2f; }, Color{0.3f, 0.8f, 0.3f, 1});
  } else if (which == "play") {
    Body(c, [](Vec2 p) { return sdf::Triangle(sdf::Rotate(p - Vec2{0.1f, 0}, -90), 0.62f) - 0.1f; }, Color{0.3f, 0.8f, 0.3f, 1});
  } else if (which == "pause") {
    Body(c, [](Vec2 p) { return std::min(sdf::Box(p - Vec2{-0.3f, 0}, {0.16f, 0.62f}, 0.1f), sdf::Box(p - Vec2{0.3f, 0}, {0.16f, 0.62f}, 0.1f)); },
         Color{0.3f, 0.6f, 0.95f, 1});
  } else if (which == "gear") {
    // Eight blunt star points make the teeth, and the subtraction opens the hole in the middle.
    Body(c, [](Vec2 p) { return sdf::Subtract(sdf::Star(p, 0.85f, 8, 0.3f) - 0.08f, sdf::Circle(p, 0.28f)); },
         Color{0.6f, 0.65f, 0.75f, 1});
  } else if (which == "clock") {
    Body(c, [](Vec2 p) { return sdf::Circle(p, 0.8f); }, Color{0.3f, 0.6f, 0.95f, 1});
    c.Fill([](Vec2 p) { return sdf::Circle(p, 0.6f); }, kWhite);
    c.Fill([](Vec2 p) { return std::min(sdf::Segment(p, {0, 0}, {0, 0.42f}, 0.06f), sdf::Segment(p, {0, 0}, {0.3f, -0.1f}, 0.06f)); },
           Color{0.15f, 0.15f, 0.25f, 1});
  } else if (which == "gift") {
    Body(c, [](Vec2 p) { return sdf::Box(p - Vec2{0, -0.2f}, {0.7f, 0.55f}, 0.1f); }, Color{0.95f, 0.3f, 0.45f, 1});
    c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, 0.38f}, {0.8f, 0.14f}, 0.06f); }, Color{0.98f, 0.45f, 0.58f, 1});
    c.Fill([](Vec2 p) { return sdf::Box(p - Vec2{0, -0.05f}, {0.12f, 0.72f}, 0); }, Color{1, 0.85f, 0.25f, 1});
    for (float s : {-1.0f, 1.0f})
      c.Fill([&](Vec2 p) { return sdf::Ring(sdf::Ellipse(p - Vec2{0.2f * s, 0.66f}, {0.2f, 0.13f}), 0.05f); }, Color{1, 0.85f, 0.25f, 1});
  } else if (which == "hammer") {
    Body(c, [](Vec2 p) { return sdf::Segment(p, {-0.5f, -0.6f}, {0.2f, 0.2f}, 0.1f); }, Color{0.75f, 0.5f, 0.25f, 1});
    Body(c, [](Vec2 p) { return sdf::Box(sdf::Rotate(p - Vec2{0.25f, 0.3f}, -45), {0.5f, 0.2f}, 0.06f); }, Color{0.6f, 0.64f, 0.72f, 1});
  } else if (which == "move") {
    const std::vector<Vec2> arrow{{0.8f, 0.25f}, {0.4f, 0.6f}, {0.4f, 0.38f}, {-0.3f, 0.38f}, {-0.3f, 0.12f}, {0.4f, 0.12f}, {0.4f, -0.1f}};
    // The second arrow is the first one turned by half a turn: the tip at (0.8, 0.25) also appears
    // at (-0.8, -0.23), so one points right and the other left.
    Body(c, [arrow](Vec2 p) { return std::min(sdf::Polygon(p, arrow), sdf::Polygon(Vec2{-p.x, -p.y + 0.02f}, arrow)) - 0.04f; },
         Color{0.3f, 0.6f, 0.95f, 1});
  } else if (which == "shuffle") {
    // The box cuts a gap out of the ring at the upper right, and the triangle filled below sits in
    // it as an arrow head.
    Body(c, [](Vec2 p) { return sdf::Subtract(sdf::Ring(sdf::Circle(p, 0.55f), 0.11f), sdf::Box(p - Vec2{0.5f, 0.3f}, {0.3f, 0.3f}, 0)); },
         Color{0.62f, 0.3f, 0.93f, 1});
    c.Fill([](Vec2 p) { return sdf::Triangle(sdf::Rotate(p - Vec2{0.55f, 0.1f}, 180), 0.22f); }, Color{0.62f, 0.3f, 0.93f, 1});
  }
}

// ---------------------------------------------------------------- names

std::optional<SpriteDesign> ResolveChip(const std::vector<std::string>& w) {
  // Accepts a special chip ("chip/rainbow"), a plain colour ("chip/red" or "chip/0") or a colour
  // with a kind ("chip/red/hbomb"). Anything else gives no design.
  if (w.size() < 2) return std::nullopt;
  const std::string& second = w[1];
  auto simple = [](std::function<void(SpriteCanvas&)> f) { return SpriteDesign{1, 0, std::move(f)}; };
  // With an extra word these names fall through to the colour lookup, which does not know them,
  // and are refused there.
  if (second == "rainbow" && w.size() == 2) return simple(RainbowChip);
  if (second == "cracker" && w.size() == 2) return simple(CrackerChip);
  // As the second word "candy" is the peppermint; as the third, after a colour, it means sprinkles
  // on that chip.
  if (second == "candy" && w.size() == 2) return simple(PeppermintChip);
  if (second == "bringdown") {
    // The variant may be left out and is then 0. A word that Number refuses shows up as a negative
    // value, here and in the checks below.
    const int v = w.size() == 3 ? Number(w[2], 0, 99) : 0;
    if (w.size() > 3 || v < 0) return std::nullopt;
    return simple([v](SpriteCanvas& c) { BringDownChip(c, v); });
  }
  const int colour = ColorIndex(second);
  if (colour < 0) return std::nullopt;
  if (w.size() == 2) return simple([colour](SpriteCanvas& c) { PlainChip(c, colour); });
  const std::string& kind = w[2];
  if (kind == "number") {
    // This kind needs a fourth word from 1 to 9, as in "chip/red/number/5". A missing digit takes
    // the same way out as a bad one.
    const int n = w.size() == 4 ? Number(w[3], 1, 9) : -1;
    if (n < 0) return std::nullopt;
    return simple([colour, n](SpriteCanvas& c) { ChipOfKind(c, colour, "number", n); });
  }
  if (w.size() != 3) return std::nullopt;
  static const std::set<std::string> kinds{"hbomb", "vbomb", "bomb", "chameleon", "plus5", "candy"};
  // Without this check a misspelt kind would come out as a plain chip instead of being reported as
  // unknown.
  if (kinds.count(kind) == 0) return std::nullopt;
  return simple([colour, kind](SpriteCanvas& c) { ChipOfKind(c, colour, kind, 0); });
}

std::optional<SpriteDesign> ResolveBlock(const std::vector<std::string>& w) {
  if (w.size() < 2) return std::nullopt;
  const std::string& k = w[1];
  const size_t n = w.size();
  auto simple = [](std::function<void(SpriteCanvas&)> f) { return SpriteDesign{1, 0, std::move(f)}; };
  // For blocks that take no parameters: an extra word makes the name invalid instead of being
  // ignored.
  auto only = [&](std::function<void(SpriteCanvas&)> f) -> std::optional<SpriteDesign> {
    if (n != 2) return std::nullopt;
    return simple(std::move(f));
  };
  if (k == "jail") return only(Jail);
  if (k == "crow") return only([](SpriteCanvas& c) { Bird(c, Color{0.22f, 0.24f, 0.34f, 1}, false); });
  if (k == "magicalcrow") return only([](SpriteCanvas& c) { Bird(c, Color{0.5f, 0.25f, 0.7f, 1}, true); });
  if (k == "pastrybag") return only(PastryBag);
  if (k == "milkcarton") return only(MilkCarton);
  if (k == "pocket") return only(Pocket);
  if (k == "rescue") return only(Rescue);
  if (k == "fruitsbox") return only(FruitsBox);
  if (k == "ribbon") return only(Ribbon);
  if (k == "yarn") return only([](SpriteCanvas& c) { Yarn(c, Color{0.4f, 0.7f, 0.95f, 1}); });
  if (k == "knot") return only([](SpriteCanvas& c) { Yarn(c, Color{0.95f, 0.6f, 0.3f, 1}); });
  if (k == "rockcandy") {
    // The layer count may be left out and then means 1. Four or more words give -1 and are
    // refused.
    const int layers = n == 3 ? Number(w[2], 1, 2) : (n == 2 ? 1 : -1);
    if (layers < 0) return std::nullopt;
    return simple([layers](SpriteCanvas& c) { RockCandy(c, layers); });
  }
  if (k == "weed") return only(Weed);
  if (k == "mouse") return only(Mouse);
  if (k == "digblank")
    return only([](SpriteCanvas& c) {
      c.Fill([](Vec2 p) { return sdf::Box(p, {1.01f, 1.01f}, 0); }, Color{0.3f, 0.19f, 0.11f, 1});
    });
  if (k == "slime") {
    if (n == 2) return simple([](SpriteCanvas& c) { Slime(c, false); });
    if (n == 3 && w[2] == "child") return simple([](SpriteCanvas& c) { Slime(c, true); });
    return std::nullopt;
  }
  if (k == "crunky") {
    // Unlike the rock candy's layers, the hits have no default: "block/crunky" alone is not a
    // name.
    const int hits = n == 3 ? Number(w[2], 1, 3) : -1;
    if (hits < 0) return std::nullopt;
    return simple([hits](SpriteCanvas& c) { Crunky(c, hits); });
  }
  if (k == "dig") {
    // The words are hits, then an optional extra, then an optional treasure number, as in
    // "block/dig/2/treasure/3".
    const int hits = n >= 3 ? Number(w[2], 1, 3) : -1;
    if (hits < 0 || n > 5) return std::nullopt;
    const std::string extra = n >= 4 ? w[3] : "";
    // The empty string stands for a name that stops after the hits.
    static const std::set<std::string> extras{"", "collect", "bomb", "move", "line", "treasure"};
    if (extras.count(extra) == 0) return std::nullopt;
    const int treasure = n == 5 ? Number(w[4], 1, 3) : 1;
    // A fifth word is accepted for a treasure alone. "block/dig/2/treasure" without it gets
    // treasure 1.
    if (treasure < 0 || (n == 5 && extra != "treasure")) return std::nullopt;
    return simple([hits, extra, treasure](SpriteCanvas& c) { Dig(c, hits, extra, treasure); });
  }
  if (k == "numberchoc") {
    const int v = n == 3 ? Number(w[2], 1, 9) : -1;
    if (v < 0) return std::nullopt;
    return simple([v](SpriteCanvas& c) { NumberChocolate(c, v); });
  }
  if (k == "drink") {
    const int colour = n >= 3 ? ColorIndex(w[2]) : -1;
    // A missing level means a full 3, so "block/drink/red" equals "block/drink/red/3".
    const int level = n == 4 ? Number(w[3], 1, 3) : (n == 3 ? 3 : -1);
    if (colour < 0 || level < 0) return std::nullopt;
    return simple([colour, level](SpriteCanvas& c) { Drink(c, colour, level); });
  }
  if (k == "factory") {
    const int colour = n == 3 ? ColorIndex(w[2]) : -1;
    // A colour of -1 has two meanings here: with two words it means no colour and is passed on to
    // Factory, with three it marks an unknown colour and is refused.
    if (n > 3 || (n == 3 && colour < 0)) return std::nullopt;
    return simple([colour](SpriteCanvas& c) { Factory(c, colour); });
  }
  return std::nullopt;
}

// The round badge every goal and reward icon sits on.
void GoalBadge(SpriteCanvas& c) {
  const Sdf badge = [](Vec2 p) { return sdf::Circle(p, 0.94f); };
  DropShadow(c, badge, 0.25f);
  c.Fill([&](Vec2 p) { return badge(p) - 0.02f; }, Color{0.7f, 0.6f, 0.85f, 1});
  c.Fill(badge, [](Vec2 p) { return Mix(kWhite, Color{0.9f, 0.88f, 0.98f, 1}, SmoothStep(0.8f, -0.8f, p.y)); });
}

// The bar's bombs without a candy colour, as rewards show them: a round
// bomb with a lit fuse, or a silver candy striped along its line.
void BoosterBomb(SpriteCanvas& c, const std::string& kind) {
  if (kind == "bomb") {
    const Sdf b = [](Vec2 p) { return sdf::Circle(p - Vec2{-0.04f, -0.08f}, 0.5f); };
    Body(c, b, Color{0.25f, 0.25f, 0.32f, 1}, 0.66f);
    c.Fill([](Vec2 p) { return sdf::Box(sdf::Rotate(p - Vec2{0.26f, 0.36f}, -40), {0.12f, 0.1f}, 0.03f); },
           Color{0.45f, 0.45f, 0.55f, 1});
    c.Fill([](Vec2 p) { return sdf::Segment(p, {0.32f, 0.44f}, {0.48f, 0.62f}, 0.045f); }, Color{0.9f, 0.75f, 0.4f, 1});
    c.Fill([](Vec2 p) { return sdf::Star(p - Vec2{0.52f, 0.66f}, 0.2f, 5, 0.6f); }, Color{1, 0.7f, 0.1f, 1});
    c.Fill([](Vec2 p) { return sdf::Star(p - Vec2{0.52f, 0.66f}, 0.09f, 5, 0.6f); }, Color{1, 0.95f, 0.6f, 1});
    return;
  }
  const Color silver{0.72f, 0.74f, 0.86f, 1};
  const Sdf s = [](Vec2 p) { return sdf::Circle(p, 0.62f); };
  Body(c, s, silver, 0.78f);
  // The arrow tips reach beyond this smaller candy, to about 0.91 with their outline, which still
  // fits on the badge of radius 0.94.
  Stripes(c, s, kind == "hbomb", silver);
}

std::optional<SpriteDesign> ResolveGoal(const std::vector<std::string>& w) {
  if (w.size() < 2) return std::nullopt;
  // These three are tested before the search below, because without a colour they match no chip
  // name.
  if (w.size() == 2 && (w[1] == "bomb" || w[1] == "hbomb" || w[1] == "vbomb")) {
    const std::string kind = w[1];
    return SpriteDesign{1, 0, [kind](SpriteCanvas& c) {
                    GoalBadge(c);
                    BoosterBomb(c, kind);
                  }};
  }
  std::string rest;
  // Puts the words after "goal" back together, so that "goal/red/bomb" searches for "red/bomb".
  for (size_t i = 1; i < w.size(); ++i) rest += (i > 1 ? "/" : "") + w[i];
  // The first family that knows the name wins, so the order matters: "goal/candy" finds the
  // peppermint chip, "goal/jail" goes on to the blocks and "goal/star" to the icons. The empty
  // prefix comes last and allows a full name such as "goal/chip/red".
  for (const char* prefix : {"chip/", "block/", "cell/", "icon/", ""}) {
    const std::string inner = prefix + rest;
    // Keeps a goal from being drawn inside another goal, with a badge on a badge.
    if (inner.starts_with("goal/")) continue;
    if (!SpriteSet::Has(inner)) continue;
    return SpriteDesign{1, 0, [inner](SpriteCanvas& c) {
                    GoalBadge(c);
                    // The inner sprite is requested while this one is being painted, at the width
                    // of this canvas, and then drawn reduced so that the badge shows around it.
                    c.Blit(SpriteSet::Get(inner, c.Width()), {0, 0}, {0.72f, 0.72f});
                  }};
  }
  return std::nullopt;
}

std::optional<SpriteDesign> ResolveCell(const std::vector<std::string>& w) {
  auto simple = [](std::function<void(SpriteCanvas&)> f) { return SpriteDesign{1, 0, std::move(f)}; };
  if (w.size() < 2) return std::nullopt;
  const std::string& k = w[1];
  // An unknown word drops out of this branch and reaches the final return.
  if (w.size() == 2) {
    if (k == "light") return simple([](SpriteCanvas& c) { Cell(c, Color{0.78f, 0.84f, 0.98f, 0.94f}); });
    if (k == "dark") return simple([](SpriteCanvas& c) { Cell(c, Color{0.64f, 0.72f, 0.94f, 0.94f}); });
    if (k == "jelly") return simple([](SpriteCanvas& c) { Jelly(c, 1); });
    if (k == "milk") return simple(Milk);
    if (k == "hole") return simple([](SpriteCanvas& c) { c.Fill([](Vec2 p) { return sdf::Box(p, {0.97f, 0.97f}, 0.16f); }, Color{0.05f, 0.05f, 0.12f, 0.6f}); });
    if (k == "exit")
      return simple([](SpriteCanvas& c) {
        const std::vector<Vec2> arrow{{0, -0.75f}, {0.5f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.3f}, {-0.2f, 0.3f}, {-0.2f, -0.2f}, {-0.5f, -0.2f}};
        c.Fill([&](Vec2 p) { return sdf::Polygon(p, arrow) - 0.05f; }, Color{0.3f, 0.9f, 0.5f, 0.9f});
      });
  }
  // Two layers are the one case with a third word. A single layer is written "cell/jelly";
  // "cell/jelly/1" is refused.
  if (w.size() == 3 && k == "jelly" && w[2] == "2") return simple([](SpriteCanvas& c) { Jelly(c, 2); });
  return std::nullopt;
}

std::optional<SpriteDesign> ResolveWall(const std::vector<std::string>& w) {
  if (w.size() != 2) return std::nullopt;
  // The first number is the width relative to the height: 4 for a lying wall, 0.25 for a standing
  // one. The flag given to Wall has to agree with it, or the grain would run across the plank.
  if (w[1] == "h") return SpriteDesign{4, 0, [](SpriteCanvas& c) { Wall(c, true); }};
  if (w[1] == "v") return SpriteDesign{0.25f, 0, [](SpriteCanvas& c) { Wall(c, false); }};
  return std::nullopt;
}

std::optional<SpriteDesign> ResolveIcon(const std::vector<std::string>& w) {
  if (w.size() < 2 || w.size() > 3) return std::nullopt;
  static const std::set<std::string> icons{"star", "heart", "coin", "lock", "check", "cross", "plus", "play",
                                           "pause", "gear", "clock", "gift", "hammer", "move", "shuffle"};
  if (icons.count(w[1]) == 0) return std::nullopt;
  const std::string variant = w.size() == 3 ? w[2] : "";
  // Just one variant exists, "icon/star/empty"; a third word on another icon is refused.
  if (!variant.empty() && !(w[1] == "star" && variant == "empty")) return std::nullopt;
  const std::string which = w[1];
  return SpriteDesign{1, 0, [which, variant](SpriteCanvas& c) { Icon(c, which, variant); }};
}

}  // namespace

void PieceSprites::Register() {
  // Makes repeated calls harmless. The "chip" family stands for all six, so they must be
  // registered together.
  if (SpriteSet::HasDesign("chip")) return;
  SpriteSet::RegisterDesign("chip", ResolveChip);
  SpriteSet::RegisterDesign("block", ResolveBlock);
  SpriteSet::RegisterDesign("cell", ResolveCell);
  SpriteSet::RegisterDesign("wall", ResolveWall);
  SpriteSet::RegisterDesign("icon", ResolveIcon);
  SpriteSet::RegisterDesign("goal", ResolveGoal);
}

// What may follow the colour in a chip name; the empty entry is the plain chip, and the numbered
// kind is represented by 1 out of 1 to 9. A kind added here also needs handling in ResolveChip and
// ChipOfKind.
const std::vector<std::string>& PieceSprites::ChipKinds() {
  static const std::vector<std::string> kinds{"", "hbomb", "vbomb", "bomb", "chameleon", "plus5", "candy", "number/1"};
  return kinds;
}

// The order defines the colour ids that Palette, ColorIndex and ChipShape rely on. Moving a name
// changes the meaning of every id, and a seventh name would let ColorIndex return 6, one past the
// end of the palette.
const std::vector<std::string>& PieceSprites::ColorNames() {
  static const std::vector<std::string> names{"red", "orange", "yellow", "green", "blue", "purple"};
  return names;
}

Color PieceSprites::ChipColor(int colourId) {
  // An id outside the palette, such as -1 for no colour, gives white, so callers need no check of
  // their own.
  if (colourId < 0 || colourId >= static_cast<int>(Palette().size())) return kWhite;
  return Palette()[static_cast<size_t>(colourId)];
}
