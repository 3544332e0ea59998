#pragma once
// The digging depth as two digit pictures: this layer of how many.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

class InGameTextDepth : public engine::Component {
 public:
  // The digit pictures, the first for 1.
  std::vector<std::string> SpritesNumberFont;
  engine::WeakRef<engine::SpriteRenderer> SRCurrentNumber;
  engine::WeakRef<engine::SpriteRenderer> SRMaxNumber;

  // A number without a picture leaves its renderer as it was.
  void SetNumber(int currentNumber, int maxNumber);
};
