#pragma once
// The payload of the level-start answer: the game key the level-end log
// sends back.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "net/PacketDataBase.h"

class PacketLevelStart : public PacketDataBase {
 public:
  int32_t game_key = 0;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
