/*
 * Converts a sub-board row to and from JSON with the same field names both ways, so a written row
 * reads back equal.
 */
#include "level/PacketGameMapData.h"

#include <nlohmann/json.hpp>

#include "level/RowJson.h"

void to_json(nlohmann::json& j, const PacketGameMapData& row) {
  j = nlohmann::json{
      {"board_data", row.board_data}, {"drop", row.drop},   {"drop_block_prob", row.drop_block_prob},
      {"gid", row.gid},               {"map_param", row.map_param}, {"mid", row.mid},
      {"moving", row.moving},         {"road", row.road},   {"rotation", row.rotation},
  };
}

void from_json(const nlohmann::json& j, PacketGameMapData& row) {
  // mid starts as 0 rather than empty, which marks the row as a sub-board in error messages.
  RowJson::Row where{0, 0};
  RowJson::RequireObject(j, where);
  // gid and then mid come first, so errors in the remaining fields carry both numbers.
  RowJson::Read(j, "gid", row.gid, where);
  where.gid = row.gid;
  RowJson::Read(j, "mid", row.mid, where);
  where.mid = row.mid;
  RowJson::Read(j, "board_data", row.board_data, where);
  RowJson::Read(j, "drop", row.drop, where);
  RowJson::Read(j, "drop_block_prob", row.drop_block_prob, where);
  RowJson::Read(j, "map_param", row.map_param, where);
  RowJson::Read(j, "moving", row.moving, where);
  RowJson::Read(j, "road", row.road, where);
  RowJson::Read(j, "rotation", row.rotation, where);
}
