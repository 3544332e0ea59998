/*
 * Restarts a tween animation on the same object from a timed routine, which ends once that
 * animation is gone.
 */
#include "ui/DoTweenLoopAnimation.h"

#include "engine/GameObject.h"
#include "engine/TweenAnimation.h"

void DoTweenLoopAnimation::Start() { StartRoutine(Loop()); }

engine::Routine DoTweenLoopAnimation::Loop() {
  engine::WeakRef<engine::TweenAnimation> animation(gameObject()->GetComponent<engine::TweenAnimation>());
  if (!animation) co_return;
  for (;;) {
    // The delay is read anew each round, so a change applies from the next wait.
    co_await engine::WaitSeconds{delay};
    engine::TweenAnimation* a = animation.Get();
    if (a == nullptr) co_return;  // taken off the object meanwhile
    a->Restart();
  }
}
