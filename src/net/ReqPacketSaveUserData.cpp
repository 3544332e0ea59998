/*
 * Nests the whole profile as one user_data value beside the base members.
 */
#include "net/ReqPacketSaveUserData.h"

#include "net/PacketJson.h"

void ReqPacketSaveUserData::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  j["user_data"] = PacketJson::WriteRecord<nlohmann::ordered_json>(user_data);
}
