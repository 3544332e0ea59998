#pragma once
// A cell's link to the chip that belongs to it. A chip belongs to a cell from
// the moment it is linked; its fall then carries it there.
#include <optional>

#include "board/GameMain.h"
#include "foundation/Side.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Chip;
class MatchScan;
class Slot;

class SlotForChip : public engine::Component {
 public:
  engine::WeakRef<Chip> chip;
  Slot* slot = nullptr;

  void Awake() override;

  Slot* operator[](Side side) const;
  Chip* GetChip() const { return chip.Get(); }
  // Links `c` here and unlinks it from the cell it belonged to; nullptr does nothing.
  void SetChip(Chip* c);
  // Every write of the link goes here, so the cell's copy stays the same.
  void Link(Chip* c);
  // The runs of the chip here: a solution when either axis has two or more
  // matching neighbours. cpuAI adds the versus counts. A search of the whole
  // board passes its scan, so it looks at each cell once.
  std::optional<GameMain::Solution> MatchAnaliz(bool cpuAI, MatchScan* scan = nullptr) const;
  // MatchAnaliz as it would answer with the chips of cells `a` and `b`
  // exchanged, read from the links as they stand. Only sound while no chip
  // is falling (GameMain.gravity 0): then whether a chip can match does not
  // depend on where it is. A move search passes a scan that keeps its
  // cells, made since the links last changed.
  std::optional<GameMain::Solution> MatchAnalizSwapped(const Slot& a, const Slot& b, MatchScan* scan = nullptr) const;
};
