#pragma once
// The level-end log ("game_end"). The lists are texts such as "[0,3]" ("[]"
// when empty).
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLevelCompleteLog : public ReqPacketBase {
 public:
  int32_t gid = 0;
  int32_t game_key = 0;
  int32_t level_cleared = 0;  // 0 or 1
  int32_t shop_entered = 0;  // 0 or 1
  int32_t purchase_move_coin = 0;
  int32_t purchase_move_ad = 0;
  std::optional<std::string> iap_product_list;  // most recent first
  std::optional<std::string> coin_product_list;  // most recent first
  std::optional<std::string> used_booster_list;  // eight counts in BoosterType order
  std::optional<std::string> left_goal_list;
  int32_t left_move_count = 0;
  int32_t star_count = 0;  // 0 when not cleared
  int32_t used_move = 0;

  void WriteJson(nlohmann::ordered_json& j) const override;
};
