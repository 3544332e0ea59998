#pragma once
// The painting style every procedural sprite shares: named colours, a shaded and
// glossy body with its drop shadow, and seven-segment labels. The engine's own
// pictures use it, and so do the designs a game registers with SpriteSet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SpriteCanvas.h"

namespace engine::paint {

using Sdf = SpriteCanvas::Sdf;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

float Len(Vec2 a);
// The style's named colours: red, orange, yellow, green, blue, purple;
// nothing for any other word.
std::optional<Color> NamedColor(std::string_view word);

Sdf Scaled(Sdf s, float scale, Vec2 offset = {});
void DropShadow(SpriteCanvas& c, const Sdf& s, float alpha = 0.3f);
void Gloss(SpriteCanvas& c, const Sdf& s, float k = 1, Vec2 at = {-0.24f, 0.38f}, Vec2 radii = {0.3f, 0.15f});
// A shaded, outlined, glossy body: the look of every candy.
void Body(SpriteCanvas& c, const Sdf& s, Color base, float scale = 1, Vec2 offset = {}, bool shadow = true);

// Seven-segment strokes of a digit, '+' or 'x' in a box one unit high, centred.
float Glyph(char ch, Vec2 p, float r);
Sdf TextShape(const std::string& text, Vec2 center, float height);
void Label(SpriteCanvas& c, const std::string& text, Vec2 center, float height, Color fill = kWhite,
           Color outline = Color{0.2f, 0.1f, 0.15f, 0.85f});

// The words of a sprite name between its slashes.
std::vector<std::string> Split(const std::string& s);
// A number word of one or two digits within lo..hi; -1 otherwise.
int Number(const std::string& s, int lo, int hi);

}  // namespace engine::paint
