// How a level ends: the goal check, the win and the loss.
#include "board/GameMain.h"

bool GameMain::IsGameSuccess(bool prevCount) {
  if (!isCollectMode) return reachedTheTarget = false;
  const auto& counts = prevCount ? countOfEachTargetCountPreValue : countOfEachTargetCount;
  for (int32_t c : counts)
    if (c > 0) return reachedTheTarget = false;
  return reachedTheTarget = true;
}

void GameMain::ResultGameWin() {
  isGameResult = true;
  isPlaying = false;
  failReason = GameFailResultReason::Clear;
}

void GameMain::ResultGameLose(GameFailResultReason reason) {
  isGameResult = true;
  isPlaying = false;
  failReason = reason;
}
