#pragma once
// The level-end log ("game_end") of the level being played, sent without
// a callback. Nothing is sent while CurrentLevelCache::GameKey is -1 (no
// level-start answer came).
#include <cstdint>

#include "net/NetRequestBase.h"

class NetRequestLevelCompleteLog : public NetRequestBase {
 public:
  // `level_cleared` is 0 or 1; the stars are sent only for a cleared level.
  static void RequestLevelComplete(int32_t level_cleared);
};
