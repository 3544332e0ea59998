/*
 * Places a text on the screen by turning its world-unit settings into the pixels of a TextDraw,
 * queued after its shadow's.
 */
#include "engine/TextRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RichText.h"

namespace engine {

void TextRenderer::Render(DrawList& out, const Camera& camera) {
  const float perPixel = camera.WorldPerPixel();
  if (text_.empty() || perPixel <= 0 || color_.a <= 0) return;
  const GameObject* go = gameObject();
  const Vec3 scale = go->LossyScale();
  TextDraw d;
  d.text = text_;
  d.position = camera.WorldToScreenPoint(go->Position()).XY();
  // Size 32 at scale 2 with 0.5 world units a pixel gives 128 pixels; fabs keeps a mirrored
  // object's size positive.
  d.sizePx = fontSize * std::fabs(scale.y) / perPixel;
  d.color = color_;
  d.align = alignment;
  d.verticalAlign = verticalAlignment;
  d.maxWidth = maxWidth > 0 ? maxWidth * std::fabs(scale.x) / perPixel : 0;
  if (d.sizePx < 1) return;
  if (shadowColor.a > 0) {
    TextDraw s = d;
    // Left in, the tags would colour parts of the shadow.
    s.text = RichText::StripColors(text_);
    s.position = d.position + shadowOffset;
    s.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color_.a};
    out.Text(s);
  }
  out.Text(d);
}

}  // namespace engine
