#pragma once
// Deletes every sub-board row of a level on the server ("save_map" with del
// 1 and mid 999999).
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketClearAllMapData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;
  int32_t del = 0;
  int32_t gid = 0;
  int32_t mid = 0;

  explicit ReqPacketClearAllMapData(int32_t gid_ = 0) : ab_test("a"), del(1), gid(gid_), mid(999999) {}

  void WriteJson(nlohmann::ordered_json& j) const override;
};
