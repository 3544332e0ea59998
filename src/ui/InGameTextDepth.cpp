/*
 * Picks a picture for each of two numbers by its place in a list, independently of the other.
 */
#include "ui/InGameTextDepth.h"

#include "engine/SpriteRenderer.h"

void InGameTextDepth::SetNumber(int currentNumber, int maxNumber) {
  auto show = [this](engine::SpriteRenderer* renderer, int number) {
    if (renderer == nullptr || number < 1 || number > static_cast<int>(SpritesNumberFont.size())) return;
    // Number 3 takes index 2.
    renderer->SetSprite(SpritesNumberFont[static_cast<size_t>(number - 1)]);
  };
  show(SRCurrentNumber.Get(), currentNumber);
  show(SRMaxNumber.Get(), maxNumber);
}
