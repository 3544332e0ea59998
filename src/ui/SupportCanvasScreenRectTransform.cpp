/*
 * Keeps the rect after the first successful lookup; a failed one leaves null and is tried again.
 */
#include "ui/SupportCanvasScreenRectTransform.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

engine::RectTransform* SupportCanvasScreenRectTransform::Rect() {
  if (rectTransformComponent == nullptr) rectTransformComponent = gameObject()->GetComponent<engine::RectTransform>();
  return rectTransformComponent;
}
