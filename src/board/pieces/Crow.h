#pragma once
// A crow on a cell: each turn it swaps places with a chip beside it, and one
// counted hit sends it off the board (a Crow goal item flies).
#include <cstdint>
#include <vector>

#include "level/CollectBlockType.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/SpawnStringGamePlayingType.h"
#include "foundation/Side.h"

class Chip;

class Crow : public BlockInterface {
 public:
  // The side of the last sideways step; Null until the first one.
  Side dir = Side::Null;
  int32_t eventCountBorn = 0;
  // The standing picture: hidden while the crow walks or attacks, mirrored by `dir`.
  engine::WeakRef<engine::GameObject> ObjHide;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  void Awake() override;

  // The crow's turn, as a routine of its own object.
  void MoveCrow();
  virtual engine::Routine RemoveCrow();
  virtual engine::Routine DoMoveCrow();

 protected:
  struct Walk {
    float scale;                                   // of the standing picture
    SpawnStringGamePlayingType moveObject;         // what flies to the chip
    double moveDelay;                              // before it sets off
    bool skipTargetedByMagicalCrow;
  };
  struct Leave {
    SpawnStringGamePlayingType beAttacked;
    SpawnStringGamePlayingType remove;
    CollectBlockType goal;
    bool hitSound;
  };
  // The straight neighbours, Top, Bottom, Right, Left, that hold a chip and no
  // obstacle and pass `ok`.
  std::vector<std::pair<Side, Slot*>> Neighbours(bool (*ok)(const Chip&)) const;
  // Faces `side` when it is sideways, then shows the picture at ±`scale`.
  void Face(Side side, float scale);
  engine::Routine WalkTo(Walk walk);
  engine::Routine LeaveBoard(Leave leave);
  static engine::GameObject* SpawnPlaying(SpawnStringGamePlayingType kind, engine::Vec3 at, double back);
};
