/*
 * Records draw calls as compact commands and plays them back later in the same order. A command
 * holds its own rectangle, colour and width, while sprites, texts, points and vertices go into
 * side lists that it refers to by start index and count. Clear starts a frame, the draw methods
 * fill it, SameAs compares it with another recording and Replay cuts the side lists apart again
 * for the target list.
 */
#include "engine/DrawRecording.h"

#include <algorithm>

namespace engine {
namespace {

// Field-by-field equality with exact float comparison, so the smallest change in a value makes two
// frames differ. A field added to the struct must be added here too, or a change in it would not
// be noticed.
bool Same(const SpriteDraw& a, const SpriteDraw& b) {
  return a.sprite == b.sprite && a.center == b.center && a.size == b.size && a.angle == b.angle && a.color == b.color &&
         a.flipX == b.flipX && a.flipY == b.flipY;
}

bool Same(const TextDraw& a, const TextDraw& b) {
  return a.text == b.text && a.position == b.position && a.sizePx == b.sizePx && a.color == b.color &&
         a.align == b.align && a.verticalAlign == b.verticalAlign && a.maxWidth == b.maxWidth && a.font == b.font;
}

bool Same(const UIVertex& a, const UIVertex& b) {
  return a.position == b.position && a.color == b.color && a.uv0 == b.uv0;
}

// Compares the first n elements and ignores what lies behind them. Both lists must hold at least
// n; SameAs makes sure of that by comparing the counts first.
template <class T, class Eq>
bool SameRange(const std::vector<T>& a, const std::vector<T>& b, size_t n, Eq eq) {
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin(), eq);
}

// Writes over an element left from an earlier frame while there is one, and grows the list only
// past its end. With 3 elements kept and a count of 1, the value lands in slot 1 and the count
// becomes 2.
template <class T>
void Put(std::vector<T>& list, size_t& count, const T& value) {
  if (count < list.size())
    list[count] = value;
  else
    list.push_back(value);
  ++count;
}

// Copies the first n elements to the end and returns where they start: 2 elements added to a list
// of 5 give 5, and the list then holds 7.
template <class T>
uint32_t Append(std::vector<T>& to, const std::vector<T>& from, size_t n) {
  const auto first = static_cast<uint32_t>(to.size());
  to.insert(to.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
  return first;
}

// The result refers to the scratch list itself, so it holds only until the next Slice into the
// same list.
template <class T>
const std::vector<T>& Slice(std::vector<T>& scratch, const std::vector<T>& from, uint32_t first, uint32_t count) {
  scratch.assign(from.begin() + first, from.begin() + first + count);
  return scratch;
}

}  // namespace

// The sprite and text lists keep their elements and only their counts go back to zero; code
// reading those lists must stop at the counts.
void DrawRecording::Clear() {
  commands_.clear();
  spriteCount_ = 0;
  textCount_ = 0;
  points_.clear();
  widths_.clear();
  colors_.clear();
  vertices_.clear();
}

void DrawRecording::Add(Kind kind, const Rect& rect, Color color, bool clear, float width, uint32_t first,
                        uint32_t count) {
  commands_.push_back(Command{kind, clear, width, rect, color, first, count});
}

void DrawRecording::BeginCamera(const Rect& pixelRect, bool clear, Color clearColor) {
  Add(Kind::BeginCamera, pixelRect, clearColor, clear);
}
void DrawRecording::EndCamera() { Add(Kind::EndCamera); }
void DrawRecording::PushClip(const Rect& rect) { Add(Kind::PushClip, rect); }
void DrawRecording::PopClip() { Add(Kind::PopClip); }
void DrawRecording::FillRect(const Rect& rect, Color color) { Add(Kind::FillRect, rect, color); }

void DrawRecording::Sprite(const SpriteDraw& draw) {
  // The index is taken before Put raises the count, so it names the slot that Put is about to
  // fill.
  Add(Kind::Sprite, {}, {}, false, 0, static_cast<uint32_t>(spriteCount_));
  Put(sprites_, spriteCount_, draw);
}

void DrawRecording::Text(const TextDraw& draw) {
  Add(Kind::Text, {}, {}, false, 0, static_cast<uint32_t>(textCount_));
  Put(texts_, textCount_, draw);
}

void DrawRecording::Polyline(const std::vector<Vec2>& points, float widthPx, Color color) {
  Add(Kind::Polyline, {}, color, false, widthPx, Append(points_, points, points.size()),
      static_cast<uint32_t>(points.size()));
}

void DrawRecording::GradientPolyline(const std::vector<Vec2>& points, const std::vector<float>& widthsPx,
                                     const std::vector<Color>& colors) {
  // Lists of unequal length are cut to the shortest: 5 points, 4 widths and 5 colours record 4 of
  // each.
  const size_t n = std::min({points.size(), widthsPx.size(), colors.size()});
  // The three lists grow together, so one start serves them all.
  const uint32_t first = Append(points_, points, n);
  // Polyline adds points without widths or colours, so these two lists may lag behind and are
  // padded up to the common start. After a polyline of 3 points, a gradient line of 2 starts at 3:
  // the widths grow from 0 to 3, then to 5. They are never longer than the points were, so the
  // resize cuts nothing off.
  widths_.resize(first);
  colors_.resize(first);
  Append(widths_, widthsPx, n);
  Append(colors_, colors, n);
  Add(Kind::GradientPolyline, {}, {}, false, 0, first, static_cast<uint32_t>(n));
}

void DrawRecording::Mesh(const std::vector<UIVertex>& triangles) {
  Add(Kind::Mesh, {}, {}, false, 0, Append(vertices_, triangles, triangles.size()),
      static_cast<uint32_t>(triangles.size()));
}

bool DrawRecording::SameAs(const DrawRecording& o) const {
  // Comparing the commands also compares their start indices and counts. The size checks here must
  // come before the range comparisons below, which rely on them.
  if (commands_ != o.commands_ || spriteCount_ != o.spriteCount_ || textCount_ != o.textCount_ ||
      points_ != o.points_ || widths_ != o.widths_ || colors_ != o.colors_ || vertices_.size() != o.vertices_.size())
    return false;
  return SameRange(sprites_, o.sprites_, spriteCount_, [](const auto& a, const auto& b) { return Same(a, b); }) &&
         SameRange(texts_, o.texts_, textCount_, [](const auto& a, const auto& b) { return Same(a, b); }) &&
         SameRange(vertices_, o.vertices_, vertices_.size(), [](const auto& a, const auto& b) { return Same(a, b); });
}

// Not const, because slices are built in the member scratch lists.
void DrawRecording::Replay(DrawList& out) {
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::BeginCamera: out.BeginCamera(c.rect, c.clear, c.color); break;
      case Kind::EndCamera: out.EndCamera(); break;
      case Kind::Sprite: out.Sprite(sprites_[c.first]); break;
      case Kind::Polyline: out.Polyline(Slice(scratchPoints_, points_, c.first, c.count), c.width, c.color); break;
      case Kind::GradientPolyline:
        // All three slices are in use during one call, so each needs a scratch list of its own.
        out.GradientPolyline(Slice(scratchPoints_, points_, c.first, c.count),
                             Slice(scratchWidths_, widths_, c.first, c.count),
                             Slice(scratchColors_, colors_, c.first, c.count));
        break;
      case Kind::Text: out.Text(texts_[c.first]); break;
      case Kind::FillRect: out.FillRect(c.rect, c.color); break;
      case Kind::Mesh: out.Mesh(Slice(scratchVertices_, vertices_, c.first, c.count)); break;
      case Kind::PushClip: out.PushClip(c.rect); break;
      case Kind::PopClip: out.PopClip(); break;
    }
  }
}

}  // namespace engine
