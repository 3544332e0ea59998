#pragma once
// A tick sound for a scrolling list: from the first drag on, it ticks once
// per `speed` units the list moves vertically, faster while it moves fast,
// and stays quiet while it rests. A new drag replaces the tick routine, so
// one list never ticks twice over.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/Routine.h"

namespace engine {
class ScrollRect;
}

class PlayScrollSound : public engine::Component, public engine::IBeginDragHandler {
 public:
  engine::WeakRef<engine::ScrollRect> scrollRect;  // the one on this object, taken when it starts
  int32_t speed = 100;                             // UI units scrolled per tick
  // What one tick plays; empty: sound Scroll of the sound table. Tests listen here.
  std::function<void()> playTick;

  void Start() override;
  void OnBeginDrag(engine::PointerEventData& data) override;

 private:
  engine::Routine Ticks();
  engine::RoutineHandle ticks_;
};
