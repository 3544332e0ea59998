#pragma once
// Draws one sprite of the procedural sprite set at its object's place.
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer, public IColorable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite);

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite);

  Color GetColor() const override { return color_; }
  void SetColor(const Color& color) override { color_ = color; }

  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // World size of the sprite before the object's scale.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

  void Render(DrawList& out, const Camera& camera) override;

 private:
  std::string sprite_;
  Color color_{};
  bool flipX_ = false;
  bool flipY_ = false;
  Vec2 size_{1, 1};
};

}  // namespace engine
