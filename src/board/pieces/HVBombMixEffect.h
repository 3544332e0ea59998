#pragma once
// Two line bombs: the mix's whole row and whole column, both swept outwards
// at once; it ends when the longer sweep has.
#include "board/pieces/BombMixEffect.h"

class HVBombMixEffect : public BombMixEffect {
 public:
  bool isCompleteHLine = false;
  bool isCompleteVLine = false;

  void StartMixEffect() override;
  engine::Routine RemoveHLine(int x, int y, bool isPaintJelly);
  engine::Routine RemoveVLine(int x, int y, bool isPaintJelly);

 private:
  engine::Routine Run();
  // Both ways from (x, y) along a line, one step per 0.04 s; a step that
  // lies wholly off the board does not wait.
  engine::Routine RemoveLine(int x, int y, bool vertical, bool* complete);
};
