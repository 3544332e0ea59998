/*
 * Copies the text's alpha into both gradient colours before the base class paints, because that
 * painting overwrites each vertex's alpha too.
 */
#include "ui/GradientText.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"

void GradientText::ModifyVertices(std::vector<engine::UIVertex>& vertexList) {
  if (!IsActiveAndEnabled()) return;
  if (!textComponent) textComponent = gameObject()->GetComponent<engine::Text>();
  if (const engine::Text* text = textComponent.Get()) {
    // An alpha of 0.5 gives 127.5, stored as 127.
    const auto alpha = static_cast<uint8_t>(engine::Clamp01(text->GetColor().a) * 255.0f);  // truncated
    topColor.a = alpha;
    bottomColor.a = alpha;
  }
  Gradient::ModifyVertices(vertexList);
}
