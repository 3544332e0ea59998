/*
 * Adds the level and its starting moves and coins to the common request fields.
 */
#pragma once
// The level-start log ("game_start").
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLevelStartLog : public ReqPacketBase {
 public:
  // These start at 0 and are written even if left unset.
  int32_t gid = 0;
  int32_t initial_move_count = 0;
  int32_t initial_coin = 0;

  void WriteJson(nlohmann::ordered_json& j) const override;
};
