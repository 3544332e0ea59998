#pragma once
// A yarn cell: a cloth button (clothButtonLevel 1 to 3) or a plain run cell
// (level 0) between two buttons. The board build lays the runs and links
// them; a button takes hits while it has a level.
#include <cstdint>
#include <map>

#include "foundation/Side.h"
#include "board/pieces/BlockInterface.h"
#include "engine/Object.h"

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
  void Initialize() override { HoldCell(); }
  // A button loses one level; a plain run cell takes no hit.
  void BlockCrush(int fromCrushId, int subId) override;

  // Level 1 to 3 makes the cell a button of that level with its picture.
  void CreateClothButton(int level);
  // A strand picture toward `side`, once per side.
  void CreateYarn(Side side);
  // Links the yarn on `side`; each side is linked once.
  void SetSideYarn(Side side, Yarn* yarn);
  bool HasStrand(Side side) const { return dicYarnImg.contains(side); }
  Yarn* LinkedYarn(Side side) const;
};
