/*
 * When enabled, resizes the particle systems beneath it, inactive ones included, by a factor taken
 * from the screen's proportions.
 */
#include "ui/UIEffectScaler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"

// A 640 x 960 screen gives 1 and 1080 x 1920 gives about 0.84; swapping width and height changes
// nothing.
float UIEffectScaler::ScaleFor(int width, int height) {
  const int shorter = std::min(width, height);
  const int longer = std::max(width, height);
  // Avoids a division by zero when the screen has no size yet.
  if (shorter <= 0) return 1;
  return static_cast<float>(static_cast<double>(shorter) * 960.0 / (static_cast<double>(longer) * 640.0));
}

void UIEffectScaler::OnEnable() {
  const float s = ScaleFor(engine::Screen::Width(), engine::Screen::Height());
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->gameObject()->SetLocalScale({s, s, s});
}
