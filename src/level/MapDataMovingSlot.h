#pragma once
// A block of cells that slides between its start and its target between
// turns once something inside it was crushed.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

class MapDataMovingSlot {
 public:
  bool isTrigger = false;
  std::vector<engine::WeakRef<engine::GameObject>> listEffects;  // outline effects on the board
  int startX = 0;
  int startY = 0;
  int targetX = 0;
  int targetY = 0;
  int width = 0;
  int height = 0;

  MapDataMovingSlot() = default;
  MapDataMovingSlot(int sx, int sy, int tx, int ty, int w, int h)
      : startX(sx), startY(sy), targetX(tx), targetY(ty), width(w), height(h) {}

  // Set after each move: the block now stands at its target.
  bool isMoveReverse() const { return moveReverse_; }
  void SetMoveReverse(bool reverse) { moveReverse_ = reverse; }

  // The block covers x in [ox, ox + width) and y in (oy - height, oy], from
  // the target when reversed and from the start otherwise.
  bool Contains(int x, int y) const;
  // Whether the block fits on the 9 by 9 board at both ends.
  bool IsOnBoard() const;

  void InitForGamePlay();
  void ClearEffects();
  void TurnStartGamePlay() { isTrigger = false; }
  bool IsTriggerOnGamePlay() const { return isTrigger; }
  void CheckTriggerCrushSlot(int x, int y);
  void MoveEndGamePlay() { moveReverse_ = !moveReverse_; }
  // "sxsytxty:wh", one digit each.
  std::string GetJsonFormat() const;

 private:
  bool moveReverse_ = false;
};
