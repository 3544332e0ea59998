/*
 * Appends the table selection and the patch flag to the common request body.
 */
#include "net/ReqPacketLoadGameTable.h"

#include "net/PacketJson.h"

void ReqPacketLoadGameTable::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "data_info", data_info);
  PacketJson::Write(j, "patch", patch);
}
