#pragma once
// Draws one sprite of the procedural sprite set at its object's place. The
// data lives here; the window backend reads it when it draws.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Component, public IColorable {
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

  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string layer);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::string sprite_;
  Color color_{};
  bool flipX_ = false;
  bool flipY_ = false;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine
