#pragma once
// What the clear popup of a won level shows; apart from GameMain.h so that
// the board's header does not pull in the popups'.
#include <cstdint>

#include "board/GameMain.h"
#include "ui/IPopupData.h"

struct GameMain::LevelSuccessData : IPopupData {
  LevelSuccessData(int32_t score_ = 0, int32_t level_ = 0, int32_t starCount_ = 0)
      : score(score_), level(level_), starCount(starCount_) {}
  int32_t score = 0;
  int32_t level = 0;
  int32_t starCount = 0;
};
