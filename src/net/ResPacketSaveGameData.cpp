/*
 * Carries the outcome of a level-row save: mid, result and message, read and written under the
 * same keys after the base members.
 */
#include "net/ResPacketSaveGameData.h"

#include "net/PacketJson.h"

void ResPacketSaveGameData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "mid", mid);
  PacketJson::Read(j, "result", result);
  PacketJson::Read(j, "message", message);
}

void ResPacketSaveGameData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "mid", mid);
  PacketJson::Write(j, "result", result);
  PacketJson::Write(j, "message", message);
}
