#pragma once
// The dormant clear-rate log ("game_start" and "game_end").
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLevelClearRateLog : public ReqPacketBase {
 public:
  int32_t gid = 0;
  int32_t used_move = 0;

  void WriteJson(nlohmann::ordered_json& j) const override;
};
