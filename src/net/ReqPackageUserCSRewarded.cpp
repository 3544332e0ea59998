/*
 * Appends the notice id to the common request body.
 */
#include "net/ReqPackageUserCSRewarded.h"

#include "net/PacketJson.h"

void ReqPackageUserCSRewarded::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "nid", nid);
}
