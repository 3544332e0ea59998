#include "engine/SpriteRenderer.h"

#include <utility>

namespace engine {

SpriteRenderer::SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

void SpriteRenderer::SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

void SpriteRenderer::SetSortingLayerName(std::string layer) { sortingLayerName_ = std::move(layer); }

}  // namespace engine
