/*
 * Reads and writes the two fields shared by answer payloads; derived payloads call these before
 * their own.
 */
#include "net/PacketDataBase.h"

#include "net/PacketJson.h"

void PacketDataBase::ReadJson(const nlohmann::json& j) {
  PacketJson::RequireObject(j, "payload");
  PacketJson::Read(j, "error", error);
  PacketJson::Read(j, "result", result);
}

void PacketDataBase::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "error", error);
  PacketJson::Write(j, "result", result);
}
