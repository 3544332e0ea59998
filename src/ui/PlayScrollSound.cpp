/*
 * Runs one routine per drag that plays a tick, waits for a time set by the scroll velocity, and
 * repeats.
 */
#include "ui/PlayScrollSound.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "foundation/SoundSFX.h"

void PlayScrollSound::Start() { scrollRect = gameObject()->GetComponent<engine::ScrollRect>(); }

void PlayScrollSound::OnBeginDrag(engine::PointerEventData&) {
  ticks_.Stop();
  ticks_ = StartRoutine(Ticks());
}

engine::Routine PlayScrollSound::Ticks() {
  if (!scrollRect) scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
  for (;;) {
    engine::ScrollRect* view = scrollRect.Get();
    if (view == nullptr) co_return;  // no list to listen to
    const float velocity = view->Velocity().y;
    if (std::abs(static_cast<int>(velocity)) < 1) {
      co_await engine::NextFrame{};
      continue;
    }
    if (playTick) {
      playTick();
    } else {
      SoundSFX::Play(SFXIndex::Scroll);
    }
    // Faster scrolling shortens the wait: speed 100 at velocity 400 gives 0.25 s. The rest check
    // above keeps the divisor away from zero.
    co_await engine::WaitSeconds{static_cast<double>(speed) / std::fabs(static_cast<double>(velocity))};
  }
}
