/*
 * Turns the element's screen rectangle and its alignment into one text draw, choosing anchor point
 * and alignment together.
 */
#include "engine/Text.h"

namespace engine {

void Text::DrawUi(DrawList& out, const Canvas& canvas, float groupAlpha) {
  if (text.empty()) return;
  ScreenQuad q;
  if (!ScreenQuadOf(canvas, q)) return;
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // row 0 is the top
  TextDraw d;
  d.text = text;
  d.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  // The horizontal names serve vertically too: Right goes with the top edge (y grows upward), Left
  // with the bottom. LowerCenter (7) gives column 1, row 2: the middle of the bottom edge.
  d.verticalAlign = row == 0 ? TextAlign::Right : row == 1 ? TextAlign::Center : TextAlign::Left;
  const engine::Rect& b = q.bounds;
  d.position = {column == 0 ? b.x : column == 1 ? b.x + b.width * 0.5f : b.x + b.width,
                row == 0 ? b.y + b.height : row == 1 ? b.y + b.height * 0.5f : b.y};
  d.sizePx = static_cast<float>(fontSize) * q.pixelsPerUnit;
  d.color = DrawColor();
  d.color.a *= groupAlpha;
  d.maxWidth = b.width;
  d.font = font;
  out.Text(d);
}

}  // namespace engine
