#pragma once
// An event reward row of the spec tables, keyed by id.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

class PacketDataSpecEventReward {
 public:
  int32_t id = 0;
  int32_t event_type = 0;
  int32_t table_type = 0;
  int32_t item_index = 0;  // a ServerItemIndex value
  int32_t item_amount = 0;
  int32_t prob = 0;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PacketDataSpecEventReward&, const PacketDataSpecEventReward&) = default;
};
