#pragma once
// One entry of the server's table version list. Table names known to the
// client: "coin_price", "item", "option", "event", "event_reward", "game",
// "game_map".
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PacketDataTableVersion {
 public:
  int32_t seq = 0;  // not read
  std::string table_name;
  int32_t table_version = 0;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PacketDataTableVersion&, const PacketDataTableVersion&) = default;
};
