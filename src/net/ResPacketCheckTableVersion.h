#pragma once
// Answer to the table version request: the server's version of each table.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/PacketDataTableVersion.h"
#include "net/ResPacketBase.h"

class ResPacketCheckTableVersion : public ResPacketBase {
 public:
  std::optional<std::vector<PacketDataTableVersion>> m_DATA_VERSION;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
