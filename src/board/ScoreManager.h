#pragma once
// The score table: the unit of each scoring event, and 20 points for each
// extra block an event counts.
#include <array>
#include <cstdint>

#include "level/ScoreType.h"
#include "foundation/MonoSingleton.h"

class ScoreManager : public MonoSingleton<ScoreManager> {
 public:
  static constexpr int32_t baseBlockScore = 20;

  std::array<int32_t, static_cast<size_t>(ScoreType::Max)> scoreArray{
      60, 60, 120, 200, 120, 200, 120, 200, 120, 200, 240,
      240, 320, 520, 320, 240, 520, 400, 600, 800, 3000, 4000};

  // 0 for None; the unit of the event otherwise.
  int32_t GetScoreUnit(ScoreType scoreType) const;
};
