#pragma once
// One text of the server's language table.
#include <string>

#include <nlohmann/json_fwd.hpp>

class PacketDataLanguageData {
 public:
  std::string lang_key;
  std::string lang_value;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PacketDataLanguageData&, const PacketDataLanguageData&) = default;
};
