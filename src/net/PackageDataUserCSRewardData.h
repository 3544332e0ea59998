#pragma once
// One customer-service reward notice.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PackageDataUserCSRewardData {
 public:
  int32_t nid = 0;  // notice id
  int32_t uid = 0;
  std::string message;
  int32_t item_idx = 0;  // a ServerItemIndex value
  int32_t item_count = 0;
  int32_t is_read = 0;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PackageDataUserCSRewardData&, const PackageDataUserCSRewardData&) = default;
};
