/*
 * Converts one table version entry to and from JSON. The version must be a JSON integer: 12 is
 * read, while the text "12" throws.
 */
#include "net/PacketDataTableVersion.h"

#include "net/PacketJson.h"

void PacketDataTableVersion::ReadJson(const nlohmann::json& j) {
  PacketJson::RequireObject(j, "PacketDataTableVersion");
  PacketJson::Read(j, "seq", seq);
  PacketJson::Read(j, "table_name", table_name);
  PacketJson::Read(j, "table_version", table_version);
}

void PacketDataTableVersion::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "seq", seq);
  PacketJson::Write(j, "table_name", table_name);
  PacketJson::Write(j, "table_version", table_version);
}
