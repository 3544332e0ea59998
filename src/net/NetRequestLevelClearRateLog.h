#pragma once
// The dormant clear-rate logs, "game_start" and "game_end" with the moves
// used; no callback. Nothing calls them.
#include <cstdint>
#include <string>

#include "net/NetRequestBase.h"

class NetRequestLevelClearRateLog : public NetRequestBase {
 public:
  static void RequestLevelStart(int32_t gid);
  static void RequestLevelClear(int32_t gid);

 private:
  static void Send(const std::string& path, int32_t gid);
};
