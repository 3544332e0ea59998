/*
 * Applies the layout group's preferred size to the axes that ask for it. The size is read once,
 * before either axis changes, so the new width does not alter the height set in the same call.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
  auto* group = gameObject()->GetComponent<LayoutGroup>();
  if (group == nullptr) return;
  const Vec2 preferred = group->PreferredSize();
  RectTransform* rt = RectTransform::Of(gameObject());
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransformAxis::Horizontal, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransformAxis::Vertical, preferred.y);
}

}  // namespace engine
