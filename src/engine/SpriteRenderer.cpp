/*
 * Turns an object's transform into one SpriteDraw in screen pixels, passing the sprite on by name.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

void SpriteRenderer::SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

void SpriteRenderer::Render(DrawList& out, const Camera& camera) {
  if (sprite_.empty()) return;
  const GameObject* go = gameObject();
  const Vec3 scale = go->LossyScale();
  const float perPixel = camera.WorldPerPixel();
  // Guards the divisions below.
  if (perPixel <= 0) return;
  SpriteDraw d;
  d.sprite = sprite_;
  const Vec3 c = camera.WorldToScreenPoint(go->Position());
  d.center = {c.x, c.y};
  // Sizes stay positive; the sign of the scale goes into the flips. With size 1, scale -2 and 0.01
  // units per pixel, the sprite is 200 pixels wide and mirrored, unless flipX_ is set, which
  // cancels it.
  d.size = {std::fabs(size_.x * scale.x) / perPixel, std::fabs(size_.y * scale.y) / perPixel};
  d.angle = go->EulerAngles().z;
  d.color = color_;
  // A negative scale mirrors the sprite like a flip.
  d.flipX = flipX_ != (scale.x < 0);
  d.flipY = flipY_ != (scale.y < 0);
  out.Sprite(d);
}

}  // namespace engine
