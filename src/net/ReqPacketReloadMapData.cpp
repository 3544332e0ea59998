/*
 * Writes the base request's members first, then ab_test and gid.
 */
#include "net/ReqPacketReloadMapData.h"

#include "net/PacketJson.h"

void ReqPacketReloadMapData::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "ab_test", ab_test);
  PacketJson::Write(j, "gid", gid);
}
