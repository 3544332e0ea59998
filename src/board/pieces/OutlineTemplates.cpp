#include "board/pieces/OutlineTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/pieces/SpawnStringGamePlaying.h"
#include "engine/GameObject.h"
#include "engine/SpritePaint.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"

using engine::GameObject;
using engine::SpriteCanvas;
using engine::SpriteDesign;
using engine::Vec2;

namespace {

namespace sdf = engine::sdf;

// Half a pitch and a unit more: neighbouring pieces overlap by a hair, so
// their opaque bands join without a seam.
constexpr float kReach = 35;
constexpr float kRim = 36;

// Distance to the quadrant of the corner on the side (sx, sy), negative inside.
float Quadrant(Vec2 q, float sx, float sy, float round = 0) {
  const float ax = -sx * q.x + round, ay = -sy * q.y + round;
  const float ox = std::max(ax, 0.0f), oy = std::max(ay, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(ax, ay), 0.0f) - round;
}

constexpr std::array<std::array<float, 2>, 4> kQuadrantSide{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};

// Distance to the cells around a corner (mask bits as the board sums them),
// exact on both sides of the border near the corner.
float CellsAround(Vec2 q, int mask) {
  int count = 0;
  for (int b = 0; b < 4; ++b) count += (mask >> b) & 1;
  const auto side = [](int bit) { return kQuadrantSide[static_cast<size_t>(bit)]; };
  if (count == 1) {
    for (int b = 0; b < 4; ++b)
      if ((mask >> b) & 1) return Quadrant(q, side(b)[0], side(b)[1], 8);
  }
  if (count == 3) {
    for (int b = 0; b < 4; ++b)
      if (((mask >> b) & 1) == 0) return -Quadrant(q, side(b)[0], side(b)[1]);
  }
  switch (mask) {
    case 3: return -q.y;   // both upper
    case 12: return q.y;   // both lower
    case 5: return q.x;    // both left
    case 10: return -q.x;  // both right
    default: {             // two cells meeting only at the corner
      float d = 1e9f;
      for (int b = 0; b < 4; ++b)
        if ((mask >> b) & 1) d = std::min(d, Quadrant(q, side(b)[0], side(b)[1]));
      return d;
    }
  }
}

// One size for every piece, a size step of the sprite set: each picture maps
// pixel for pixel onto the board, so the bands of neighbouring pieces meet
// exactly. It holds the farthest reach, a diagonal piece's 19 + 36 units.
constexpr float kPieceSize = 128;
static_assert(kPieceSize / 2 >= 19 + kRim);

// The rim and the face are two pictures: every rim lies under every face, so
// where two pieces overlap no rim edge shows across a face.
void BorderPiece(SpriteCanvas& c, int type, bool rimOnly) {
  const float half = kPieceSize / 2;
  const Vec2 corner = OutlineTemplates::CornerFromPiece(type);
  const int mask = OutlineTemplates::MaskOfType(type);
  const bool digging = type >= 14;
  // World units around the corner, back to shape units for the canvas.
  const auto band = [=](float inner, float outer) {
    return [=](Vec2 p) {
      const Vec2 q = p * half - corner;
      const float d = CellsAround(q, mask);
      const float ring = sdf::Ring(d - (outer + inner) / 2, (outer - inner) / 2);
      return sdf::Intersect(ring, sdf::Box(q, {kReach, kReach})) / half;
    };
  };
  const engine::Color rim = digging ? engine::Color{0.33f, 0.2f, 0.1f, 1} : engine::Color{0.22f, 0.2f, 0.5f, 1};
  const engine::Color face = digging ? engine::Color{0.72f, 0.5f, 0.27f, 1} : engine::Color{1, 0.95f, 0.82f, 1};
  if (rimOnly)
    c.Fill(band(-2, 9), rim);
  else
    c.Fill(band(-0.5f, 7), face);
}

// An upright bar through the middle of a square picture `size` units across.
void Bar(SpriteCanvas& c, float size, float halfWidth, float halfLength, engine::Color glow, engine::Color core) {
  const float half = size / 2;
  c.Fill([=](Vec2 p) { return (sdf::Box(p * half, {halfWidth, halfLength}, halfWidth) - 3) / half; },
         engine::WithAlpha(glow, 0.35f), 4 / half);
  c.Fill([=](Vec2 p) { return sdf::Box(p * half, {halfWidth, halfLength}, halfWidth) / half; }, core);
}

constexpr float kEdgeSize = 80, kFrameSize = 88, kCursorSize = 56;

void Cursor(SpriteCanvas& c) {
  // A pointer whose tip is the picture's upper left.
  const std::vector<Vec2> arrow{{-0.8f, 0.85f}, {-0.8f, -0.45f}, {-0.45f, -0.15f}, {-0.2f, -0.75f},
                                {0.05f, -0.65f}, {-0.18f, -0.05f}, {0.3f, -0.05f}};
  const auto shape = [arrow](Vec2 p) { return sdf::Polygon(p, arrow); };
  c.Fill([&](Vec2 p) { return shape(p - Vec2{0.05f, -0.06f}) - 0.06f; }, engine::Color{0, 0, 0, 0.3f}, 0.04f);
  c.Fill([&](Vec2 p) { return shape(p) - 0.07f; }, engine::Color{0.2f, 0.12f, 0.25f, 1});
  c.Fill(shape, engine::paint::kWhite);
}

std::optional<SpriteDesign> Resolve(const std::vector<std::string>& w) {
  if (w.size() == 3 && w[2] == "rim") {
    const int type = engine::paint::Number(w[1], 0, OutlineTemplates::kTypeCount - 1);
    if (type < 0) return std::nullopt;
    return SpriteDesign{1, 0, [type](SpriteCanvas& c) { BorderPiece(c, type, true); }};
  }
  if (w.size() != 2) return std::nullopt;
  const std::string& k = w[1];
  if (k == "edge")
    return SpriteDesign{1, 0, [](SpriteCanvas& c) {
                          Bar(c, kEdgeSize, 3, 34, {1, 0.75f, 0.3f, 1}, {1, 0.9f, 0.6f, 1});
                        }};
  if (k == "tutorial")
    return SpriteDesign{1, 0, [](SpriteCanvas& c) {
                          Bar(c, kFrameSize, 4, 38, {1, 0.9f, 0.2f, 1}, {1, 0.97f, 0.55f, 1});
                        }};
  if (k == "cursor") return SpriteDesign{1, 0, Cursor};
  const int type = engine::paint::Number(k, 0, OutlineTemplates::kTypeCount - 1);
  if (type < 0) return std::nullopt;
  return SpriteDesign{1, 0, [type](SpriteCanvas& c) { BorderPiece(c, type, false); }};
}

engine::SpriteRenderer* Sprite(GameObject& go, const std::string& sprite, const char* layer, int order, float size) {
  auto* r = go.AddComponent<engine::SpriteRenderer>(sprite);
  r->SetSize({size, size});
  r->SetSortingLayerName(layer);
  r->SetSortingOrder(order);
  return r;
}

}  // namespace

std::string OutlineTemplates::PieceName(int type) { return "BoardOutline_" + std::to_string(type); }

engine::Vec2 OutlineTemplates::CornerFromPiece(int type) {
  static constexpr std::array<Vec2, kTypeCount> corner{{{-19, 19}, {-14, 14}, {19, 19}, {14, 14}, {-19, -19},
                                                        {-14, -14}, {19, -19}, {14, -14}, {0, 0}, {0, 0},
                                                        {0, 0}, {0, 0}, {19, -19}, {-19, -19}, {-14, 14},
                                                        {14, 14}, {-14, -14}, {14, -14}}};
  return type >= 0 && type < kTypeCount ? corner[static_cast<size_t>(type)] : Vec2{};
}

int OutlineTemplates::MaskOfType(int type) {
  static constexpr std::array<int, kTypeCount> mask{7, 8, 11, 4, 13, 2, 14, 1, 12, 3, 10, 5, 6, 9, 8, 4, 2, 1};
  return type >= 0 && type < kTypeCount ? mask[static_cast<size_t>(type)] : 0;
}

void OutlineTemplates::Register() {
  if (!engine::SpriteSet::HasDesign("outline")) engine::SpriteSet::RegisterDesign("outline", Resolve);
  for (int type = 0; type < kTypeCount; ++type)
    engine::Templates::Register(PieceName(type), [type](GameObject& go) {
      GameObject* rim = GameObject::Create("Rim", &go);
      Sprite(*rim, "outline/" + std::to_string(type) + "/rim", "Board", 3, kPieceSize);
      Sprite(go, "outline/" + std::to_string(type), "Board", 4, kPieceSize);
    });
  const std::string edge = SpawnStringGamePlaying::Get(SpawnStringGamePlayingType::MovableBoardEffect);
  if (!edge.empty())
    engine::Templates::Register(edge, [](GameObject& go) { Sprite(go, "outline/edge", "Board", 5, kEdgeSize); });
  engine::Templates::Register(kTutorialFrame,
                              [](GameObject& go) { Sprite(go, "outline/tutorial", "GameEffect", 5, kFrameSize); });
  // Pressed it shrinks to 1: it rests a little larger, as a lifted finger.
  engine::Templates::Register(kTutorialCursor, [](GameObject& go) {
    GameObject* look = GameObject::Create("Pointer", &go);
    // The tip of the pointer stands on the object's origin.
    look->SetLocalPosition({kCursorSize * 0.4f, -kCursorSize * 0.42f, 0});
    Sprite(*look, "outline/cursor", "GameEffect", 50, kCursorSize);
    go.SetLocalScale({1.3f, 1.3f, 1.3f});
  });
}
