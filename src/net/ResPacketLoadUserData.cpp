/*
 * Carries the optional profile record under f_USER_DATA, after the base members have been read or
 * written.
 */
#include "net/ResPacketLoadUserData.h"

#include "net/PacketJson.h"

void ResPacketLoadUserData::ReadJson(const nlohmann::json& j) {
  ResPacketBase::ReadJson(j);
  PacketJson::Read(j, "f_USER_DATA", f_USER_DATA);
}

void ResPacketLoadUserData::WriteJson(nlohmann::json& j) const {
  ResPacketBase::WriteJson(j);
  PacketJson::Write(j, "f_USER_DATA", f_USER_DATA);
}
