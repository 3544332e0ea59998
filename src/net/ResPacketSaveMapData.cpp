#include "net/ResPacketSaveMapData.h"

#include "net/PacketJson.h"

void ResPacketSaveMapData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "mid", mid);
}

void ResPacketSaveMapData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "mid", mid);
}
