/*
 * Reads and writes m_PLAY after the base members, so a non-object answer throws before m_PLAY is
 * touched.
 */
#include "net/ResPacketLevelStartLog.h"

#include "net/PacketJson.h"

void ResPacketLevelStartLog::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "m_PLAY", m_PLAY);
}

void ResPacketLevelStartLog::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "m_PLAY", m_PLAY);
}
