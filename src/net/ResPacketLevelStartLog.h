/*
 * Extends the base answer with one optional level-start record, carried under the key m_PLAY.
 */
#pragma once
// Answer to the level-start log.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "net/PacketLevelStart.h"
#include "net/ResPacketBase.h"

class ResPacketLevelStartLog : public ResPacketBase {
 public:
  // Unset in a fresh record until ReadJson fills it.
  std::optional<PacketLevelStart> m_PLAY;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
