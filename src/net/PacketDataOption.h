#pragma once
// A row of the server's option table (key and text value).
#include <string>

#include <nlohmann/json_fwd.hpp>

class PacketDataOption {
 public:
  std::string option_id;
  std::string option_value;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PacketDataOption&, const PacketDataOption&) = default;
};
