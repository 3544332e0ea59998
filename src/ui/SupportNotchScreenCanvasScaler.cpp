/*
 * Checks the screen once at start and, if it is tall, replaces the scaler's match value.
 */
#include "ui/SupportNotchScreenCanvasScaler.h"

#include <cstdint>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

// 1080 by 2160 counts as tall, 1080 by 1920 does not. Widening before doubling rules out overflow.
bool SupportNotchScreenCanvasScaler::IsTallScreen(int width, int height) {
  // Whole numbers: 2 * width <= height is "height / width >= 2" without rounding.
  return width > 0 && static_cast<int64_t>(height) >= 2 * static_cast<int64_t>(width);
}

void SupportNotchScreenCanvasScaler::Start() {
  // Read before SetValue overwrites it.
  if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>()) orgMathWidthOrHeight = scaler->matchWidthOrHeight;
  if (IsTallScreen(engine::Screen::Width(), engine::Screen::Height())) SetValue();
}

void SupportNotchScreenCanvasScaler::SetValue() {
  auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
  if (scaler == nullptr) return;
  scaler->matchWidthOrHeight = matchWidthOrHeight;
  // Makes the new match take effect at once.
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->RefreshLayout();
}
