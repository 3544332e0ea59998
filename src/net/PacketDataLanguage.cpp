/*
 * Carries the language rows to and from JSON, after the base has handled the common fields.
 */
#include "net/PacketDataLanguage.h"

#include "net/PacketJson.h"

void PacketDataLanguage::ReadJson(const nlohmann::json& j) {
  PacketDataBase::ReadJson(j);
  PacketJson::Read(j, "mobile_lang", mobile_lang);
}

void PacketDataLanguage::WriteJson(nlohmann::json& j) const {
  PacketDataBase::WriteJson(j);
  PacketJson::Write(j, "mobile_lang", mobile_lang);
}
