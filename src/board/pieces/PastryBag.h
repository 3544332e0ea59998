#pragma once
// A pastry bag: every (makeTurnCount + 1)-th turn it shoots a chocolate jail
// onto a chip of the board. A hit stuns it for its next turn; the hammer
// kills it, and a dead bag stays on its cell doing nothing.
#include <cstdint>

#include "board/pieces/BlockInterface.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "engine/Math.h"

class BoardManager;

class PastryBag : public BlockInterface {
 public:
  int32_t currentTurnCount = 0;
  engine::Vec3 effectPosOffset{0, 0, -1};
  bool isCrushed = false;
  bool isStunned = false;
  // Read by nothing: every shot makes one jail.
  int32_t makeChocolateCount = 1;
  // Quiet turns between shots.
  int32_t makeTurnCount = 1;
  engine::WeakRef<engine::GameObject> mObjCrushedEffect;
  engine::WeakRef<engine::GameObject> objCrushedEffect;
  engine::Vec3 PosOffset{1.7f, 10, 0};
  engine::RoutineHandle shotRoutine;

  bool EnableBoosterHammer() const override { return !isCrushed; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  // 0 (the hammer) kills the bag; other boosters do nothing.
  void CrushByBooster(int boosterType);
  // The bag's turn: wakes from a stun, or counts and perhaps shoots.
  engine::Routine ShotChocolate();
  // The board build hands a new bag the level's two cell parameters.
  static void SetUpOnBoard(BlockInterface& bag, int makeTurnCount, int makeChocolateCount);

  bool IsShooting() const { return shotRoutine.IsRunning(); }
  // The stun look is on until the bag's next turn.
  bool IsShowingStun() const { return stunShowing_; }

 private:
  bool stunShowing_ = false;
  engine::Routine DoShotChocolate();
  engine::Routine ThrowChocolateDrop(engine::Vec3 targetPos);
  engine::Routine Stun();
  engine::Routine Die();
  // Takes the stun loop away: a short wake-up effect and the bag shows again.
  engine::Routine EndStun();
  engine::GameObject* SpawnEffect(SpawnStringEffectType kind, double back);
  // Tints the bag while a stun shows without its loop effect.
  void Tint(bool stunned);
};
