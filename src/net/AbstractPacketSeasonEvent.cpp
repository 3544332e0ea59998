/*
 * Copies an event row between its fields and a JSON object, with one list of keys for reading and
 * one for writing. The two lists must name the same keys with the same fields, or a row written
 * here would not read back equal.
 */
#include "net/AbstractPacketSeasonEvent.h"

#include "net/PacketJson.h"

void AbstractPacketSeasonEvent::ReadJson(const nlohmann::json& j) {
  // The shape is checked before the first field is read, so the reads below can look up keys in
  // `j`.
  PacketJson::RequireObject(j, "AbstractPacketSeasonEvent");
  PacketJson::Read(j, "id", id);
  PacketJson::Read(j, "event_name", event_name);
  PacketJson::Read(j, "event_type", event_type);
  PacketJson::Read(j, "start_month", start_month);
  PacketJson::Read(j, "start_day", start_day);
  PacketJson::Read(j, "end_month", end_month);
  PacketJson::Read(j, "end_day", end_day);
  PacketJson::Read(j, "open_yn", open_yn);
  PacketJson::Read(j, "description", description);
  PacketJson::Read(j, "updated_at", updated_at);
}

void AbstractPacketSeasonEvent::WriteJson(nlohmann::json& j) const {
  // Keys equal the field names, and a new field needs a line both here and in the read.
  PacketJson::Write(j, "id", id);
  PacketJson::Write(j, "event_name", event_name);
  PacketJson::Write(j, "event_type", event_type);
  PacketJson::Write(j, "start_month", start_month);
  PacketJson::Write(j, "start_day", start_day);
  PacketJson::Write(j, "end_month", end_month);
  PacketJson::Write(j, "end_day", end_day);
  PacketJson::Write(j, "open_yn", open_yn);
  PacketJson::Write(j, "description", description);
  PacketJson::Write(j, "updated_at", updated_at);
}
