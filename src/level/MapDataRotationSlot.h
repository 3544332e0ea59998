#pragma once
// A square of cells that turns a quarter between turns once something inside
// it was crushed.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

class MapDataRotationSlot {
 public:
  int centerX = 0;
  int centerY = 0;
  bool isClockwork = true;
  bool isGrid = false;  // even size: the centre is the corner of cells
  bool isTrigger = false;
  std::vector<engine::WeakRef<engine::GameObject>> listEffects;
  int size = 0;

  MapDataRotationSlot() = default;
  MapDataRotationSlot(bool grid, int cx, int cy, int sz, bool clockwise)
      : centerX(cx), centerY(cy), isClockwork(clockwise), isGrid(grid), size(sz) {}

  // Columns [Left(), Left() + size) and rows (Top() - size, Top()].
  int Left() const { return centerX - size / 2; }
  int Top() const { return centerY + size / 2 - (isGrid ? 1 : 0); }
  bool Contains(int x, int y) const;
  bool IsOnBoard() const;

  void InitForGamePlay();
  void ClearEffects();
  void TurnStartGamePlay() { isTrigger = false; }
  bool IsTriggerOnGamePlay() const { return isTrigger; }
  void CheckTriggerCrushSlot(int x, int y);
  void MoveEndGamePlay() {}
  // "cxcy:sizeC" clockwise, "cxcy:sizeR" the other way.
  std::string GetJsonFormat() const;
};
