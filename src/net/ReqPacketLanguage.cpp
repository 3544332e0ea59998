/*
 * Appends the language code to the common request body.
 */
#include "net/ReqPacketLanguage.h"

#include "net/PacketJson.h"

void ReqPacketLanguage::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "lang", lang);
}
