/*
 * Appends the map-clearing fields after the common ones, keeping that order in the ordered JSON.
 */
#include "net/ReqPacketClearAllMapData.h"

#include "net/PacketJson.h"

void ReqPacketClearAllMapData::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "ab_test", ab_test);
  PacketJson::Write(j, "del", del);
  PacketJson::Write(j, "gid", gid);
  PacketJson::Write(j, "mid", mid);
}
