/*
 * Moves six optional row lists between the answer's JSON and typed records, after the base
 * members. The JSON keys equal the member names.
 */
#include "net/ResPacketLoadGameTable.h"

#include "net/PacketJson.h"

void ResPacketLoadGameTable::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  // Both methods have to list the same six keys; one missing on either side would lose that table
  // when a stored answer is written and read back.
  PacketJson::Read(j, "m_spec_coin_price", m_spec_coin_price);
  PacketJson::Read(j, "m_spec_game", m_spec_game);
  PacketJson::Read(j, "m_spec_game_map", m_spec_game_map);
  PacketJson::Read(j, "m_spec_option", m_spec_option);
  PacketJson::Read(j, "m_spec_event", m_spec_event);
  PacketJson::Read(j, "m_spec_event_reward", m_spec_event_reward);
}

void ResPacketLoadGameTable::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "m_spec_coin_price", m_spec_coin_price);
  PacketJson::Write(j, "m_spec_game", m_spec_game);
  PacketJson::Write(j, "m_spec_game_map", m_spec_game_map);
  PacketJson::Write(j, "m_spec_option", m_spec_option);
  PacketJson::Write(j, "m_spec_event", m_spec_event);
  PacketJson::Write(j, "m_spec_event_reward", m_spec_event_reward);
}
