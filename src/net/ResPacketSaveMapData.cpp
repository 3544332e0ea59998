/*
 * Carries the outcome of a sub-board save after the base members.
 */
#include "net/ResPacketSaveMapData.h"

#include "net/PacketJson.h"

void ResPacketSaveMapData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "mid", mid);
  // Confirmed compares this exactly with "success", so an empty or differently cased result counts
  // as unconfirmed.
  PacketJson::Read(j, "result", result);
  PacketJson::Read(j, "message", message);
}

void ResPacketSaveMapData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "mid", mid);
  PacketJson::Write(j, "result", result);
  PacketJson::Write(j, "message", message);
}
