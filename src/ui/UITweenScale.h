#pragma once
// A repeating pulse of a rect: each time it is enabled, internalLoopCount
// swings (up, down, back, each `duration`, then a rest of 2.5 durations),
// then a rest of `delay`; with `loop` the whole again without end.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class RectTransform;
}

class UITweenScale : public engine::Component {
 public:
  float duration = 0.05f;
  float delay = 1;
  int internalLoopCount = 2;
  bool loop = false;
  engine::WeakRef<engine::RectTransform> rect;
  engine::Vec3 scaleOrigin{1, 1, 1};
  engine::Vec3 scaleDiff{0.1f, 0.1f, 0.1f};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  engine::Sequence sequence_;
};
