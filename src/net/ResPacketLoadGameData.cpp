/*
 * Carries the level rows under the key "game", after the base members are read or written.
 */
#include "net/ResPacketLoadGameData.h"

#include "net/PacketJson.h"

void ResPacketLoadGameData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "game", game);
}

void ResPacketLoadGameData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "game", game);
}
