#pragma once
// One customer-service reward notice.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/OutsideText.h"

class PackageDataUserCSRewardData {
 public:
  static constexpr size_t kMaxMessageBytes = engine::kMaxViewTextBytes;

  int32_t nid = 0;  // notice id
  int32_t uid = 0;
  std::string message;  // cut to kMaxMessageBytes as it is read: the reward popup shows a few lines
  int32_t item_idx = 0;  // a ServerItemIndex value
  int32_t item_count = 0;
  int32_t is_read = 0;

  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;

  friend bool operator==(const PackageDataUserCSRewardData&, const PackageDataUserCSRewardData&) = default;
};
