#pragma once
// Plays the tween animation designed on its object again and again: every
// `delay` seconds it restarts it from its beginning, the first time `delay`
// seconds after this component starts. Without a tween animation on the
// object it does nothing.
#include "engine/Component.h"
#include "engine/Routine.h"

class DoTweenLoopAnimation : public engine::Component {
 public:
  float delay = 0;  // seconds between restarts

  void Start() override;

 private:
  engine::Routine Loop();
};
