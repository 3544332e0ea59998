/*
 * Carries the sub-board rows under the key "map", after the base members are read or written.
 */
#include "net/ResPacketLoadMapData.h"

#include "net/PacketJson.h"

void ResPacketLoadMapData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "map", map);
}

void ResPacketLoadMapData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "map", map);
}
