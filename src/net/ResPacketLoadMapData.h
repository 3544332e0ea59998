/*
 * Extends the base answer with sub-board rows, in the row type that a ReqPacketSaveMapData is made
 * from.
 */
#pragma once
// Answer to the level editor's sub-board-row load.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "level/PacketGameMapData.h"
#include "net/ResPacketBase.h"

class ResPacketLoadMapData : public ResPacketBase {
 public:
  // Unset is distinct from an empty list.
  std::optional<std::vector<PacketGameMapData>> map;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
