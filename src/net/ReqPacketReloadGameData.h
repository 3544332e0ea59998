#pragma once
// The level editor's load of one level's row ("load_game").
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketReloadGameData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;
  int32_t gid = 0;

  explicit ReqPacketReloadGameData(int32_t gid_ = 0) : ab_test("a"), gid(gid_) {}

  void WriteJson(nlohmann::ordered_json& j) const override;
};
