/*
 * Reads and writes the members that answers share, for derived records to extend with their own.
 */
#include "net/ResPacketBase.h"

#include "net/PacketJson.h"

void ResPacketBase::ReadJson(const nlohmann::json& j) {
  // Checked first, so a text such as [] throws before a field is touched.
  PacketJson::RequireObject(j, "answer");
  PacketJson::Read(j, "crypt_fail", crypt_fail);
  PacketJson::Read(j, "network_result", network_result);
  PacketJson::Read(j, "order", order);
}

void ResPacketBase::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "crypt_fail", crypt_fail);
  PacketJson::Write(j, "network_result", network_result);
  PacketJson::Write(j, "order", order);
  // ReadJson skips this member, because WebCommand::UnPack fills it after the read.
  PacketJson::Write(j, "originalJson", originalJson);
}
