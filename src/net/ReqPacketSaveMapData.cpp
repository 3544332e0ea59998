/*
 * Turns a sub-board row into a save request and writes it as ordered JSON, with the base members
 * first.
 */
#include "net/ReqPacketSaveMapData.h"

#include "net/PacketJson.h"

// ab_test is fixed to "a" and not taken from the row. gid and mid carry over unchanged, so a row
// with mid 0 asks for an insert.
ReqPacketSaveMapData::ReqPacketSaveMapData(const PacketGameMapData& row)
    : ab_test("a"), gid(row.gid), mid(row.mid) {
  road = row.road;
  drop_block_prob = row.drop_block_prob;
  moving = row.moving;
  rotation = row.rotation;
  board_data = row.board_data;
  drop = row.drop;
  map_param = row.map_param;
}

void ReqPacketSaveMapData::WriteJson(nlohmann::ordered_json& j) const {
  ReqPacketBase::WriteJson(j);
  PacketJson::Write(j, "ab_test", ab_test);
  PacketJson::Write(j, "gid", gid);
  PacketJson::Write(j, "mid", mid);
  PacketJson::Write(j, "road", road);
  PacketJson::Write(j, "drop_block_prob", drop_block_prob);
  PacketJson::Write(j, "moving", moving);
  PacketJson::Write(j, "rotation", rotation);
  PacketJson::Write(j, "board_data", board_data);
  PacketJson::Write(j, "drop", drop);
  PacketJson::Write(j, "map_param", map_param);
}
