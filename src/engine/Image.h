#pragma once
// A UI image: a sprite of the sprite set stretched over the element's
// rectangle, or, with no sprite name, a plain rectangle of its colour.
#include <string>

#include "engine/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

  std::string sprite;

  void DrawUi(DrawList& out, const Canvas& canvas, float groupAlpha) override;
};

}  // namespace engine
