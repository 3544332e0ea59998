/*
 * Moves one option row between JSON and its two texts. A numeric `option_value` such as 5 is
 * refused; "5" is accepted.
 */
#include "net/PacketDataOption.h"

#include "net/PacketJson.h"

void PacketDataOption::ReadJson(const nlohmann::json& j) {
  PacketJson::RequireObject(j, "PacketDataOption");
  PacketJson::Read(j, "option_id", option_id);
  PacketJson::Read(j, "option_value", option_value);
}

void PacketDataOption::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "option_id", option_id);
  PacketJson::Write(j, "option_value", option_value);
}
