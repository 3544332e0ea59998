/*
 * Converts one event reward row to and from JSON, with matching names in both directions.
 */
#include "net/PacketDataSpecEventReward.h"

#include "net/PacketJson.h"

void PacketDataSpecEventReward::ReadJson(const nlohmann::json& j) {
  // A non-object row throws here before a field changes. A bad member further down throws after
  // earlier fields were set, so a record whose read failed is only partly filled.
  PacketJson::RequireObject(j, "PacketDataSpecEventReward");
  PacketJson::Read(j, "id", id);
  PacketJson::Read(j, "event_type", event_type);
  PacketJson::Read(j, "table_type", table_type);
  PacketJson::Read(j, "item_index", item_index);
  PacketJson::Read(j, "item_amount", item_amount);
  PacketJson::Read(j, "prob", prob);
}

void PacketDataSpecEventReward::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "id", id);
  PacketJson::Write(j, "event_type", event_type);
  PacketJson::Write(j, "table_type", table_type);
  PacketJson::Write(j, "item_index", item_index);
  PacketJson::Write(j, "item_amount", item_amount);
  PacketJson::Write(j, "prob", prob);
}
