/*
 * Appends the level's opening figures to the common request body, after the base fields.
 */
#include "net/ReqPacketLevelStartLog.h"

#include "net/PacketJson.h"

void ReqPacketLevelStartLog::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "gid", gid);
  PacketJson::Write(j, "initial_move_count", initial_move_count);
  PacketJson::Write(j, "initial_coin", initial_coin);
}
