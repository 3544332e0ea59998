#pragma once
// A UI text drawn inside the element's rectangle, wrapped to its width and
// placed by its alignment. Colour tags such as <color=#ff0000>red</color>
// pass through to the drawing backend, which colours them.
#include <string>

#include "engine/Graphic.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string value) : text(std::move(value)) {}

  std::string text;
  int fontSize = 28;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // A font file's resource or file path; empty draws with DejaVu.
  std::string font;

  void DrawUi(DrawList& out, const Canvas& canvas, float groupAlpha) override;
};

}  // namespace engine
