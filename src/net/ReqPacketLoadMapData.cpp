/*
 * Appends the `ab_test` text to the common request body.
 */
#include "net/ReqPacketLoadMapData.h"

#include "net/PacketJson.h"

void ReqPacketLoadMapData::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "ab_test", ab_test);
}
