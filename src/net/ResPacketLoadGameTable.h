/*
 * Extends the base answer with six independent row lists, so one answer can carry several tables.
 * ReadJson and WriteJson treat them alike, and a list can stay unset without affecting the others.
 */
#pragma once
// Answer to the table request: the rows of every table asked for.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"
#include "net/PacketDataOption.h"
#include "net/PacketDataSpecCoin.h"
#include "net/PacketDataSpecEvent.h"
#include "net/PacketDataSpecEventReward.h"
#include "net/ResPacketBase.h"

class ResPacketLoadGameTable : public ResPacketBase {
 public:
  std::optional<std::vector<PacketDataSpecCoin>> m_spec_coin_price;
  // Same row type as the level editor's load, which uses the key "game" instead.
  std::optional<std::vector<PacketGameLevelData>> m_spec_game;
  // Same row type that ReqPacketSaveMapData is built from.
  std::optional<std::vector<PacketGameMapData>> m_spec_game_map;
  std::optional<std::vector<PacketDataOption>> m_spec_option;
  std::optional<std::vector<PacketDataSpecEvent>> m_spec_event;
  std::optional<std::vector<PacketDataSpecEventReward>> m_spec_event_reward;

  void ReadJson(const nlohmann::json& j) override;
  void WriteJson(nlohmann::json& j) const override;
};
