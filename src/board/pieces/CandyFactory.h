#pragma once
// The jam bottle: hits fill it, and a full bottle holds a spray of its colour
// that turns chips of other colours into its own once the turn loop grants
// the burst. It never leaves the board and counts for no goal.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/pieces/BlockInterface.h"

class CandyFactory : public BlockInterface {
 public:
  int32_t eventCountBorn = 0;
  // False while its spray is pending or running.
  bool completeBombCandyFactory = true;
  int32_t CreateCount = 3;
  // The jam drops it has thrown.
  std::vector<engine::WeakRef<engine::GameObject>> listObjDropEffect;
  int32_t needCreateCandyCount = 3;
  // Chips turned per spray; a booster's spray turns twice as many.
  int32_t SpewCandyCount = 3;
  int32_t SpewCandyID = 5;
  float SpewCandyMoveDuration = 0.4f;

  // The burst never comes, so a hammer would be paid for nothing.
  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  // One hit: the bottle fills by one; the last one starts the spray.
  void CrushedByNearSlot();
  // Kind 0 (the hammer's, which refuses a bottle) sprays with an interval
  // between the drops, the candy pack (1) without; both spray twice as many.
  // Other kinds do nothing.
  void SpewCandyByBooster(int boosterType);
  void OnDestroy() override;

  // Seconds a drop flies before it lands.
  static constexpr double kDropFlightTime = 1.0;
  // The drop flight from `thrower` to `target`: along a high curve from just
  // above the thrower, the curve taken from where the thrower stands each
  // frame; the drop (which may be missing) goes back to its pool 0.5 s after
  // it lands, and `onArrival` runs at the landing.
  static engine::Routine DropFlight(engine::WeakRef<engine::GameObject> thrower, engine::GameObject* drop,
                                    engine::Vec3 target, std::function<void()> onArrival);

 private:
  engine::Routine SpreadJam(bool isExplode, bool beInterval);
  engine::Routine ThrowJamDrop(engine::WeakRef<Slot> targetSlot);
};
