/*
 * Carries the table versions after the base members, whose read also rejects an answer that is no
 * object.
 */
#include "net/ResPacketCheckTableVersion.h"

#include "net/PacketJson.h"

void ResPacketCheckTableVersion::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "m_DATA_VERSION", m_DATA_VERSION);
}

void ResPacketCheckTableVersion::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "m_DATA_VERSION", m_DATA_VERSION);
}
