#pragma once
// A gradient that follows its text's alpha, so a text that fades out takes
// its gradient with it.
#include "engine/Object.h"
#include "ui/Gradient.h"

namespace engine {
class Text;
}

class GradientText : public Gradient {
 public:
  engine::WeakRef<engine::Text> textComponent;  // when not set, the text on this object

  void ModifyVertices(std::vector<engine::UIVertex>& vertexList) override;
};
