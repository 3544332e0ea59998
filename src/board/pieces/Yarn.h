#pragma once
// A yarn cell: a cloth button (clothButtonLevel 1 to 3) or a plain run cell
// (level 0) between two buttons. The board build lays the runs and links
// them; a button takes hits while it has a level, and when its last level
// goes its runs are cut cell by cell.
#include <cstdint>
#include <map>

#include "foundation/Side.h"
#include "board/pieces/BlockInterface.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class Yarn : public BlockInterface {
 public:
  int32_t clothButtonLevel = 0;
  // The button picture of each level; at most one at a time.
  std::map<int32_t, engine::WeakRef<engine::GameObject>> dicClothButton;
  // The yarn linked on each straight side.
  std::map<Side, engine::WeakRef<Yarn>> dicYarn;
  // The strand picture toward each side.
  std::map<Side, engine::WeakRef<engine::GameObject>> dicYarnImg;

  bool EnableBoosterHammer() const override { return clothButtonLevel > 0; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return clothButtonLevel > 0; }
  void Awake() override;
  // The cell holds no falls while the yarn stands.
  void Initialize() override { HoldCell(); }
  // A button loses one level (every hit counts); a plain run cell takes no hit.
  void BlockCrush(int fromCrushId, int subId) override;

  // Level 1 to 3 makes the cell a button of that level with its picture.
  void CreateClothButton(int level);
  // A strand picture toward `side`, once per side.
  void CreateYarn(Side side);
  // Links the yarn on `side`; each side is linked once.
  void SetSideYarn(Side side, Yarn* yarn);
  bool HasStrand(Side side) const { return dicYarnImg.contains(side); }
  Yarn* LinkedYarn(Side side) const;

  // Cuts the run on `side`, passing on along it (a routine of this yarn).
  void RemoveYarnPath(Side side);
  // The whole button breaks at once, whatever its level.
  void CrushClothButtonAllLevel();
  // Leaves the cell; only the first call acts.
  void DestroyBlock();

 private:
  engine::Routine ClothButtonRoutine();
  engine::Routine RemoveYarnPathRoutine(Side side);
  engine::Routine CrushClothButtonAllLevelRoutine();
  // An effect put in the cell, taken back after `back` seconds; skipped when
  // the pool has none of the kind.
  void CellEffect(SpawnStringEffectType kind, double back);
  // Strand toward `side`: its break effect and sound, then it goes.
  void BreakStrand(Side side);
};
