/*
 * Converts one notice between its fields and JSON, bounding the message length on the way in.
 */
#include "net/PackageDataUserCSRewardData.h"

#include "engine/OutsideText.h"
#include "net/PacketJson.h"

void PackageDataUserCSRewardData::ReadJson(const nlohmann::json& j) {
  // Must come first: on a non-object the member lookups would find nothing and leave defaults
  // without an error.
  PacketJson::RequireObject(j, "PackageDataUserCSRewardData");
  PacketJson::Read(j, "nid", nid);
  PacketJson::Read(j, "uid", uid);
  PacketJson::Read(j, "message", message);
  // The cut follows the read because Read stores the full text.
  engine::CutText(message, kMaxMessageBytes);
  PacketJson::Read(j, "item_idx", item_idx);
  PacketJson::Read(j, "item_count", item_count);
  PacketJson::Read(j, "is_read", is_read);
}

void PackageDataUserCSRewardData::WriteJson(nlohmann::json& j) const {
  PacketJson::Write(j, "nid", nid);
  PacketJson::Write(j, "uid", uid);
  PacketJson::Write(j, "message", message);
  PacketJson::Write(j, "item_idx", item_idx);
  PacketJson::Write(j, "item_count", item_count);
  PacketJson::Write(j, "is_read", is_read);
}
