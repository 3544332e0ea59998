/*
 * Extends the base answer with the level rows, in the same row type that the table answer uses.
 */
#pragma once
// Answer to the level editor's level-row load.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "level/PacketGameLevelData.h"
#include "net/ResPacketBase.h"

class ResPacketLoadGameData : public ResPacketBase {
 public:
  // Unset is distinct from an empty list.
  std::optional<std::vector<PacketGameLevelData>> game;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
