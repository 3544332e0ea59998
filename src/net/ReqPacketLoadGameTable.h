#pragma once
// The table request ("game_data"): with patch 1 and data_info "" it asks for
// the version list, with patch 0 for the tables named in data_info.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ReqPacketBase.h"

class ReqPacketLoadGameTable : public ReqPacketBase {
 public:
  std::optional<std::string> data_info;
  int32_t patch = 0;

  void WriteJson(nlohmann::ordered_json& j) const override;
};
