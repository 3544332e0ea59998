#pragma once
// The slime body: each turn it breeds one child onto a chip next to itself or
// to any child joined to it. A hit stuns it for one breeding; the hammer kills
// it, and the dead body stays on its cell.
#include <string>
#include <vector>

#include "board/pieces/BlockInterface.h"

class GreenSlimeChild;

class GreenSlimeParent : public BlockInterface {
 public:
  // False: the next breeding is skipped.
  bool CanBreeding = true;
  bool isCrushed = false;
  bool isEffecting = false;
  engine::WeakRef<engine::GameObject> objCrushedEffect;
  engine::WeakRef<engine::GameObject> objDeathLoopEffect;
  // Children bred by this parent; popped ones are not taken out.
  std::vector<engine::WeakRef<GreenSlimeChild>> listSimeChild;
  std::string IdleAnimationName = "Obstacle_Slime_body_idle";
  // Scratch lists of the breeding search.
  std::vector<engine::WeakRef<Slot>> availableSlot;
  std::vector<engine::WeakRef<Slot>> searchedSlot;

  bool EnableBoosterHammer() const override { return !isCrushed; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  // The hammer (kind 0) kills it; other boosters do nothing.
  void CrushByBooster(int boosterType);
  // The parent's turn, a routine of its own.
  engine::Routine DoBreeding();
  // Starts the same turn; nothing calls it.
  void Breeding();
  // The stun loop shows (whether or not its effect could be pooled).
  bool IsStunShowing() const { return stunShowing_; }

 private:
  // The cells a child may be bred on, searched from `baseSlot` through the
  // colony; a cell next to several members is listed once for each.
  void FindAvailableSlot(Slot* baseSlot);
  engine::Routine ShowParentBreedingEffect();
  engine::Routine Stun();
  engine::Routine Die();
  // Takes the stun loop away with its end effect and shows the body again.
  engine::Routine EndStun();
  bool stunShowing_ = false;
  // The body's sprites are off while an effect stands in for them.
  bool bodyHidden_ = false;
};
