/*
 * Adds the game key to the common payload fields; a missing key leaves 0.
 */
#include "net/PacketLevelStart.h"

#include "net/PacketJson.h"

void PacketLevelStart::ReadJson(const nlohmann::json& j) {
  PacketDataBase::ReadJson(j);
  PacketJson::Read(j, "game_key", game_key);
}

void PacketLevelStart::WriteJson(nlohmann::json& j) const {
  PacketDataBase::WriteJson(j);
  PacketJson::Write(j, "game_key", game_key);
}
