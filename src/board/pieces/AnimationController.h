#pragma once
// The idle-animation director: which idle kinds keep their own looped
// animation, and the queues of idle animations it plays while the player
// thinks.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "level/CollectBlockType.h"
#include "board/pieces/AnimationProperty.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"

class AnimationObject;

class AnimationController : public MonoSingleton<AnimationController> {
 public:
  enum class IdleAnimationType : int {
    None = 0,
    Pause = 1,
    Crow = 2,
    MagicalCrow = 3,
    ChocolateJail = 4,
    PastryBag = 5,
    RescueFriend = 6,
    Chameleon = 7,
    ColorHVBomb = 8,
    SimpleBomb = 9,
    Rainbow = 10,
    SmallCandy = 11,
    GingermanUnderTile = 12,
    MIlk = 13,
    PennivaleExit = 14,
    BringdownEntryExit = 15,
    RailPortal = 16,
    BoardLine = 17,
    Hint = 18,
  };
  enum class QueueType : int { Loop = 0, Goal = 1 };
  using Entry = std::pair<IdleAnimationType, std::shared_ptr<AnimationProperty>>;

  static constexpr const char* IdleAnimationName = "SetIdle";
  static constexpr const char* IdleStopAnimationName = "StopIdle";
  static constexpr const char* NoAnimationName = "NoMotion";
  // Double, so that n steps wait exactly n tenths of a second and land on the frame.
  static constexpr double AnimationTerm = 0.1;
  static constexpr float hintTime = 2.4f;
  static constexpr float waitingNextAnimationTime = 3;

  std::vector<Entry> animationQueueGoal;
  std::vector<Entry> animationQueueLoop;
  // Seconds one animation of a kind plays.
  std::map<IdleAnimationType, float> dicAnimationTimeOfType;
  std::vector<IdleAnimationType> listLoopAnimation;

  AnimationController();

  // Registers the kinds whose objects keep their own looped animation.
  void Start() override;
  void RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count, float pauseTIme, int numOfAniObj);
  bool IsRegistedLoopAnimation(IdleAnimationType type) const;

  // The goal panel's keys in its order: each key's entry, if it has one,
  // then two pauses. A second call adds them again.
  void RegistGoalAnimation(const std::vector<CollectBlockType>& goalKeys);
  std::vector<Entry>& GetQueueByOrder(QueueType queuetype);
  // Starts the goal cycle as a routine of the director (a running one is
  // replaced, so a restarted level plays one cycle, not two).
  void ProcessAnimation();
  engine::Routine ProcessAnimationByQueueOrder(QueueType queuetype);
  // Lets the objects of one entry's kind play; picks from the cosmetic
  // random source, never the gameplay one.
  void PlayAnimation(const Entry& pair);

 private:
  engine::RoutineHandle goalRoutine_;
  std::vector<AnimationObject*> candidates_;
  std::vector<bool> used_;
};
