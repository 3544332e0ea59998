/*
 * Draws the image as one sprite, modified mesh or filled rectangle, its alpha scaled by the
 * group's; without a screen quad nothing is drawn.
 */
#include "engine/Image.h"

namespace engine {

void Image::DrawUi(DrawList& out, const Canvas& canvas, float groupAlpha) {
  ScreenQuad q;
  if (!ScreenQuadOf(canvas, q)) return;
  Color c = DrawColor();
  c.a *= groupAlpha;
  if (sprite.empty()) {
    if (std::vector<UIVertex> mesh; ModifiedMesh(q, c, mesh)) {
      out.Mesh(mesh);
      return;
    }
    // Used when ModifiedMesh returns false.
    out.FillRect(q.bounds, c);
    return;
  }
  SpriteDraw d;
  d.sprite = sprite;
  d.center = q.center;
  d.size = q.size;
  d.angle = q.angle;
  d.color = c;
  d.flipX = q.flipX;
  d.flipY = q.flipY;
  out.Sprite(d);
}

}  // namespace engine
