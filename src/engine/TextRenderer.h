#pragma once
// World-space text at its object's place. `fontSize` is the font's pixel
// size at one world unit per pixel, scaled with the object and the camera.
// The text may carry rich-text colour tags (see RichText.h).
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class TextRenderer : public Renderer, public IColorable {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float fontSize = 32;
  TextAlign alignment = TextAlign::Center;
  TextAlign verticalAlignment = TextAlign::Center;  // Left = bottom, Right = top
  float maxWidth = 0;                               // world units; 0 does not wrap
  // A copy of the text without its colour tags, drawn first, offset in pixels; off while transparent.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{2, -3};

  Color GetColor() const override { return color_; }
  void SetColor(const Color& color) override { color_ = color; }

  void Render(DrawList& out, const Camera& camera) override;

 private:
  std::string text_;
  Color color_{};
};

}  // namespace engine
