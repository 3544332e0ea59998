/*
 * Turns an event into its index and reads its points, 0 outside the table.
 */
#include "board/ScoreManager.h"

int32_t ScoreManager::GetScoreUnit(ScoreType scoreType) const {
  const int i = static_cast<int>(scoreType);
  if (i < 0 || i >= static_cast<int>(scoreArray.size())) return 0;
  return scoreArray[static_cast<size_t>(i)];
}
