/*
 * Converts one store price row to and from JSON, using the same five names both ways.
 */
#include "net/PacketDataSpecItemData.h"

#include "net/PacketJson.h"

void PacketDataSpecItemData::ReadJson(const nlohmann::json& j) {
  PacketJson::RequireObject(j, "PacketDataSpecItemData");
  PacketJson::Read(j, "iid", iid);
  PacketJson::Read(j, "normal_cnt", normal_cnt);
  PacketJson::Read(j, "normal_price", normal_price);
  PacketJson::Read(j, "mark", mark);
  // Whole numbers only: 20 is stored, 12.5 throws, and a missing member leaves the current value.
  PacketJson::Read(j, "sale_rate", sale_rate);
}

void PacketDataSpecItemData::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "iid", iid);
  PacketJson::Write(j, "normal_cnt", normal_cnt);
  PacketJson::Write(j, "normal_price", normal_price);
  PacketJson::Write(j, "mark", mark);
  PacketJson::Write(j, "sale_rate", sale_rate);
}
