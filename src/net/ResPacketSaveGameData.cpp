#include "net/ResPacketSaveGameData.h"

#include "net/PacketJson.h"

void ResPacketSaveGameData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "mid", mid);
}

void ResPacketSaveGameData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "mid", mid);
}
