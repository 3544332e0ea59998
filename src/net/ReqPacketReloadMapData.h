#pragma once
// The level editor's load of one level's sub-board rows ("load_map").
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketReloadMapData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;
  int32_t gid = 0;

  explicit ReqPacketReloadMapData(int32_t gid_ = 0) : ab_test("a"), gid(gid_) {}

  void WriteJson(nlohmann::ordered_json& j) const override;
};
