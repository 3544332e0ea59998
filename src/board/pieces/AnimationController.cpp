#include "board/pieces/AnimationController.h"

#include <algorithm>

using T = AnimationController::IdleAnimationType;

AnimationController::AnimationController()
    : dicAnimationTimeOfType{{T::Pause, 0},
                             {T::Crow, 10.767f},
                             {T::MagicalCrow, 11.15f},
                             {T::ChocolateJail, 1.5f},
                             {T::PastryBag, 1},
                             {T::RescueFriend, 2},
                             {T::Chameleon, 1},
                             {T::ColorHVBomb, 1.5f},
                             {T::SimpleBomb, 1},
                             {T::Rainbow, 3},
                             {T::SmallCandy, 5},
                             {T::GingermanUnderTile, 2},
                             {T::MIlk, 2},
                             {T::PennivaleExit, 2.483f},
                             {T::BringdownEntryExit, 1},
                             {T::RailPortal, 1},
                             {T::BoardLine, 2}} {}

void AnimationController::Start() {
  for (T kind : {T::ColorHVBomb, T::SimpleBomb, T::SmallCandy, T::Rainbow, T::Chameleon, T::BoardLine})
    RegistAnimation(kind, QueueType::Loop, 1, 0, -1);
}

void AnimationController::RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count, float pauseTIme,
                                          int numOfAniObj) {
  auto prop = std::make_shared<AnimationProperty>();
  prop->numOfAni = count;
  prop->numOfAniObj = numOfAniObj;
  if (queuetype == QueueType::Loop) {
    prop->isLoop = true;
    listLoopAnimation.push_back(aniType);
  }
  if (aniType == T::Pause) {
    prop->time = pauseTIme;
  } else {
    const auto it = dicAnimationTimeOfType.find(aniType);
    prop->time = (it != dicAnimationTimeOfType.end() ? it->second : 0) * static_cast<float>(count);
  }
  (queuetype == QueueType::Goal ? animationQueueGoal : animationQueueLoop).emplace_back(aniType, std::move(prop));
}

bool AnimationController::IsRegistedLoopAnimation(IdleAnimationType type) const {
  return std::find(listLoopAnimation.begin(), listLoopAnimation.end(), type) != listLoopAnimation.end();
}
