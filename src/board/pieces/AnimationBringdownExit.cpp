/*
 * Restarts the marker's tweens on an idle play, so one still running begins again; the kind and
 * the entry are ignored.
 */
#include "board/pieces/AnimationBringdownExit.h"

#include "engine/GameObject.h"
#include "engine/TweenAnimation.h"

void AnimationBringdownExit::PlayIdleAnimation(AnimationController::IdleAnimationType,
                                               std::shared_ptr<AnimationProperty>) {
  for (engine::TweenAnimation* tween : gameObject()->GetComponentsInChildren<engine::TweenAnimation>(true))
    tween->Restart();
}
