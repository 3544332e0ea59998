/*
 * Records the anchored position at start and changes only y on request.
 */
#include "ui/SupportNotchScreenAnchoredPosition.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void SupportNotchScreenAnchoredPosition::Start() {
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) orgAnchoredPosition = rect->AnchoredPosition();
}

// Leaves orgAnchoredPosition alone, so the starting place is still known afterwards.
void SupportNotchScreenAnchoredPosition::SetPosition() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, yPosition});
}
