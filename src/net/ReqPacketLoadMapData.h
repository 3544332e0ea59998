#pragma once
// The level editor's load of every sub-board row ("load_map").
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLoadMapData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;

  ReqPacketLoadMapData() : ab_test("a") {}

  void WriteJson(nlohmann::ordered_json& j) const override;
};
