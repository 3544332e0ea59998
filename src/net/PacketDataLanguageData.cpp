/*
 * Converts one language row to and from JSON.
 */
#include "net/PacketDataLanguageData.h"

#include "engine/OutsideText.h"
#include "net/PacketJson.h"

void PacketDataLanguageData::ReadJson(const nlohmann::json& j) {
  PacketJson::RequireObject(j, "PacketDataLanguageData");
  PacketJson::Read(j, "lang_key", lang_key);
  PacketJson::Read(j, "lang_value", lang_value);
  // Only the value is cut; the key stays as received. Writing sends the already shortened value.
  engine::CutText(lang_value, engine::kMaxViewTextBytes);  // every view shows it
}

void PacketDataLanguageData::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "lang_key", lang_key);
  PacketJson::Write(j, "lang_value", lang_value);
}
