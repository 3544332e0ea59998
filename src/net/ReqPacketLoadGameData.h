#pragma once
// The level editor's load of every level row ("load_game").
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLoadGameData : public ReqPacketBase {
 public:
  std::optional<std::string> ab_test;

  ReqPacketLoadGameData() : ab_test("a") {}

  void WriteJson(nlohmann::ordered_json& j) const override;
};
