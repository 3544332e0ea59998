/*
 * Appends the level id and moves used to the common request body.
 */
#include "net/ReqPacketLevelClearRateLog.h"

#include "net/PacketJson.h"

void ReqPacketLevelClearRateLog::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "gid", gid);
  PacketJson::Write(j, "used_move", used_move);
}
