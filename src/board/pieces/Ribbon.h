#pragma once
// One piece of a ribbon chain across neighbouring cells. Knotted pieces lose
// a knot per hit; once the whole chain is knot-free the piece whose last knot
// was cut is cut, and the chain rolls up from there piece by piece. The build
// lays no ribbon, so pieces exist only where code places them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "board/pieces/BlockInterface.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SoundManager.h"
#include "foundation/Side.h"

namespace engine {
class GameObject;
}
class Slot;

class Ribbon : public BlockInterface {
 public:
  // A hit on the knot-free piece starts its roll-up.
  bool CanRemoveRibbon = false;
  // The roll-up has been passed on to this piece.
  bool checkRemove = false;
  // "H", "V", the corners "BL", "TL", "TR", "BR", or a chain end "S" + side letter.
  std::string curRibbonName;
  // The knot picture of each level.
  std::map<int32_t, engine::WeakRef<engine::GameObject>> dicKnot;
  int32_t knotLevel = 0;
  // The roll sound of a running roll-up.
  std::optional<engine::SoundHandle> loopSound;
  engine::WeakRef<Ribbon> nextRibbon;
  engine::WeakRef<Ribbon> prevRibbon;
  // The side of this cell on which the piece lies that passed the roll-up here.
  Side startDir = Side::Null;

  bool EnableBoosterHammer() const override { return knotLevel > 0; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return knotLevel > 0; }
  void Awake() override;
  void OnDestroy() override;
  void Initialize() override {}
  // Placing a piece: the cell holds no falls, the piece has no neighbours yet.
  void Initialize(const std::string& ribbonName);
  // A knot hit, or the start of the roll-up once the roll-up set CanRemoveRibbon.
  void BlockCrush(int fromCrushId, int subId) override;

  // The neighbour along the chain that is not `from`; nullptr at a chain end.
  Ribbon* GetOtherRibbon(const Ribbon* from) const;
  // Level 1 to 3: the knots left and their picture.
  void CreateKnot(int level, const std::string& ribbonName);
  // Passes the roll-up on to both neighbours.
  void RemoveNextRibbon();
  // Leaves the cell; only the first call acts.
  void RemoveCurrentRibbon();
  // The side of `target` on which this piece's cell lies; Null for its own cell.
  Side GetDirectionStartEffect(const Slot* target) const;

 private:
  engine::Routine KnotRoutine();
  engine::Routine RollUpRoutine();
  // An effect put in the cell, taken back after `back` seconds; nullptr when
  // the pool has none of the kind (the step goes on without it).
  engine::GameObject* CellEffect(SpawnStringEffectType kind, double back);
  // The knot turn of this piece's shape on `target`.
  void TurnAsKnot(engine::GameObject& target) const;
  // The roller moving over the piece for `d` seconds.
  void MoveRoller(engine::GameObject& roller, double d);
  void SwitchOffRenderer();
};
